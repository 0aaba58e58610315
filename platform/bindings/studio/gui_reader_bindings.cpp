/*
 * Exposes GUIReader to scripts: getInstance is called on the class, and widgetFromJsonFile on the
 * reader it returns.
 */
#include "engine/studio/GUIReader.h"
#include "engine/ui/Widget.h"
#include "platform/bindings/studio/studio_classes.h"

namespace bindings::studio {

using engine::studio::GUIReader;

const Class gui_reader_class = declare<GUIReader>("ccs.GUIReader", "", {
    function<&GUIReader::getInstance>("getInstance"),
    method<&GUIReader::widgetFromJsonFile>("widgetFromJsonFile"),
});

}  // namespace bindings::studio
