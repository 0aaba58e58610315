#include "engine/renderer/Texture2D.h"
#include "platform/bindings/core/core_classes.h"

namespace bindings::core {

using namespace engine;

const Class texture2d_class = declare<Texture2D>("cc.Texture2D", "cc.Ref", {
    method<&Texture2D::getPixelsWide>("getPixelsWide"),
    method<&Texture2D::getPixelsHigh>("getPixelsHigh"),
    method<&Texture2D::getContentSize>("getContentSize"),
    method<&Texture2D::setTexParameters>("setTexParameters"),
});

}  // namespace bindings::core
