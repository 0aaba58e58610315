#pragma once

#include "engine/math/Mat4.h"

namespace engine {

// The older matrix calls, on the director's model-view stack.
void kmGLPushMatrix();
void kmGLPopMatrix();
// Multiplies the top by a translation.
void kmGLTranslatef(float x, float y, float z);
// Replaces the top.
void kmGLLoadMatrix(const Mat4* matrix);

}  // namespace engine
