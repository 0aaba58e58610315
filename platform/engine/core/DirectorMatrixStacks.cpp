/*
 * Keeps one stack of matrices per type, with the current matrix on top. No stack ever becomes
 * empty, which is what makes the unchecked back() calls valid. drawScene() resets all the stacks
 * before it visits the scene.
 */
#include "engine/core/Director.h"

namespace engine {

std::vector<Mat4>* Director::matrixStack(MATRIX_STACK_TYPE type) {
    // As unsigned, a negative value becomes very large, so one comparison rejects both ends.
    const auto index = static_cast<unsigned>(type);
    return index < 3 ? &_matrixStacks[index] : nullptr;
}

void Director::pushMatrix(MATRIX_STACK_TYPE type) {
    // The copy takes later changes, and popMatrix() brings back the matrix beneath it.
    if (std::vector<Mat4>* stack = matrixStack(type)) stack->push_back(stack->back());
}

void Director::popMatrix(MATRIX_STACK_TYPE type) {
    std::vector<Mat4>* stack = matrixStack(type);
    if (stack && stack->size() > 1) stack->pop_back();
}

void Director::loadIdentityMatrix(MATRIX_STACK_TYPE type) { loadMatrix(type, Mat4()); }

void Director::loadMatrix(MATRIX_STACK_TYPE type, const Mat4& matrix) {
    if (std::vector<Mat4>* stack = matrixStack(type)) stack->back() = matrix;
}

void Director::multiplyMatrix(MATRIX_STACK_TYPE type, const Mat4& matrix) {
    // Multiplied on the right, so the new matrix acts on a point before those already there.
    if (std::vector<Mat4>* stack = matrixStack(type)) stack->back() = stack->back() * matrix;
}

const Mat4& Director::getMatrix(MATRIX_STACK_TYPE type) const {
    static const Mat4 identity;
    const auto index = static_cast<unsigned>(type);
    return index < 3 ? _matrixStacks[index].back() : identity;
}

void Director::resetMatrixStacks() {
    // This also discards pushes left unmatched by the previous frame.
    for (std::vector<Mat4>& stack : _matrixStacks) stack.assign(1, Mat4());
    _matrixStacks[static_cast<unsigned>(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION)].back() = getProjection();
}

}  // namespace engine
