/*
 * Exposes the engine console to scripts as cc.Console, with calls to listen on TCP, stop and query
 * the state.
 */
#include "engine/base/Console.h"
#include "platform/bindings/core/core_classes.h"

namespace bindings::core {

using namespace engine;

const Class console_class = declare<Console>("cc.Console", "", {
    method<&Console::listenOnTCP>("listenOnTCP"),
    method<&Console::stop>("stop"),
    method<&Console::isListening>("isListening"),
});

}  // namespace bindings::core
