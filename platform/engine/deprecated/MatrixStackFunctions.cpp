#include "engine/deprecated/MatrixStackFunctions.h"

#include "engine/core/Director.h"

namespace engine {

namespace {
constexpr MATRIX_STACK_TYPE kModelView = MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW;
}

void kmGLPushMatrix() { Director::getInstance()->pushMatrix(kModelView); }

void kmGLPopMatrix() { Director::getInstance()->popMatrix(kModelView); }

void kmGLTranslatef(float x, float y, float z) {
    Mat4 translation;
    Mat4::createTranslation(x, y, z, &translation);
    Director::getInstance()->multiplyMatrix(kModelView, translation);
}

void kmGLLoadMatrix(const Mat4* matrix) {
    if (matrix) Director::getInstance()->loadMatrix(kModelView, *matrix);
}

}  // namespace engine
