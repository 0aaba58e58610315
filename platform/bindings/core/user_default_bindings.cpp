/*
 * Exposes stored user settings to scripts as typed set and get calls by key, plus flush and the
 * static getXMLFilePath.
 */
#include "engine/base/UserDefault.h"
#include "platform/bindings/core/core_classes.h"

namespace bindings::core {

using namespace engine;

// The last argument of the typed getters may be left out, and the table then supplies it:
// getIntegerForKey("score") runs as getIntegerForKey("score", 0), and a bool getter gets false.
const Class user_default_class = declare<UserDefault>("cc.UserDefault", "", {
    method<&UserDefault::setStringForKey>("setStringForKey"),
    method<&UserDefault::getStringForKey>("getStringForKey", defaults("")),
    method<&UserDefault::setIntegerForKey>("setIntegerForKey"),
    method<&UserDefault::getIntegerForKey>("getIntegerForKey", defaults(0)),
    method<&UserDefault::setBoolForKey>("setBoolForKey"),
    method<&UserDefault::getBoolForKey>("getBoolForKey", defaults(false)),
    method<&UserDefault::setFloatForKey>("setFloatForKey"),
    method<&UserDefault::getFloatForKey>("getFloatForKey", defaults(0)),
    method<&UserDefault::setDoubleForKey>("setDoubleForKey"),
    method<&UserDefault::getDoubleForKey>("getDoubleForKey", defaults(0)),
    method<&UserDefault::flush>("flush"),
    function<&UserDefault::getXMLFilePath>("getXMLFilePath"),
});

}  // namespace bindings::core
