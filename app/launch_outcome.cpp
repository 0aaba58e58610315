/*
 * Lets a launch continue on 0 and logs its end otherwise.
 */
#include "app/AppDelegate.h"
#include "engine/base/Log.h"

bool launch_goes_on(int result) {
    if (result == 0) return true;
    engine::log("the launch ends: main.lua returned true or a number other than 0");
    return false;
}
