/*
 * Exposes CSLoader to scripts as cc.CSLoader, with getInstance as its single bound entry.
 */
#include "engine/studio/CSLoader.h"
#include "platform/bindings/studio/studio_classes.h"

namespace bindings::studio {

const Class csloader_class = declare<engine::CSLoader>("cc.CSLoader", "", {
    function<&engine::CSLoader::getInstance>("getInstance"),
});

}  // namespace bindings::studio
