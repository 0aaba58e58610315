/*
 * Stores vertex attribute settings by name for a later draw to read; it calls no GL itself and
 * keeps each pointer as given, without owning what it addresses.
 */
#include "engine/renderer/GLProgramState.h"

namespace engine {

GLProgramState* GLProgramState::create() {
    auto* state = new GLProgramState();
    state->autorelease();
    return state;
}

void GLProgramState::setVertexAttribPointer(const std::string& name, int size, unsigned int type, bool normalized,
                                            int stride, void* pointer) {
    _attribPointers[name] = {size, type, normalized, stride, pointer};
}

// The result points into the map, so setting the same name again changes what it shows.
const GLProgramState::VertexAttribPointer* GLProgramState::getVertexAttribPointer(const std::string& name) const {
    const auto found = _attribPointers.find(name);
    return found == _attribPointers.end() ? nullptr : &found->second;
}

}  // namespace engine
