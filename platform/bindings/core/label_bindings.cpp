/*
 * Exposes text labels to scripts as a kind of cc.Node, with their text, alignment and dimensions.
 */
#include "engine/core/Label.h"
#include "platform/bindings/core/core_classes.h"

namespace bindings::core {

using namespace engine;

// The overload picks the createWithTTF that takes a string pair, size, dimensions and both
// alignments. No defaults are given, so this entry describes the six-argument call alone.
const Class label_class = declare<Label>("cc.Label", "cc.Node", {
    function<overload<Label* (*)(const std::string&, const std::string&, float, const Size&, TextHAlignment,
                                 TextVAlignment)>(&Label::createWithTTF)>("createWithTTF"),
    method<&Label::getString>("getString"),
    method<&Label::setString>("setString"),
    method<&Label::getTTFConfig>("getTTFConfig"),
    method<&Label::getHorizontalAlignment>("getHorizontalAlignment"),
    method<&Label::getVerticalAlignment>("getVerticalAlignment"),
    method<&Label::getDimensions>("getDimensions"),
    method<&Label::getMaxLineWidth>("getMaxLineWidth"),
});

}  // namespace bindings::core
