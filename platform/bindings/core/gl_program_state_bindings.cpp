/*
 * Lets scripts make a GLProgramState through its static create; further calls come from cc.Ref.
 */
#include "engine/renderer/GLProgramState.h"
#include "platform/bindings/core/core_classes.h"

namespace bindings::core {

using namespace engine;

const Class gl_program_state_class = declare<GLProgramState>("cc.GLProgramState", "cc.Ref", {
    function<&GLProgramState::create>("create"),
});

}  // namespace bindings::core
