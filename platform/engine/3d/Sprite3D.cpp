#include "engine/3d/Sprite3D.h"

#include <memory>
#include <thread>
#include <utility>

#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {

// A node's place in its parent in 3D: its position with its depth, its 3D
// rotation and its 2D scale, about its anchor point. A 2D additional
// transform has no part in it.
Mat4 node_to_parent(const Node& node) {
    const Vec2 anchor = node.getAnchorPointInPoints();
    Vec3 origin = node.getPosition3D();
    if (node.isIgnoreAnchorPointForPosition()) origin += Vec3(anchor.x, anchor.y, 0.0f);
    Mat4 transform, rotation, scale, unanchor;
    Mat4::createTranslation(origin, &transform);
    Mat4::createRotation(node.getRotationQuat(), &rotation);
    Mat4::createScale(Vec3(node.getScaleX(), node.getScaleY(), 1.0f), &scale);
    Mat4::createTranslation(-anchor.x, -anchor.y, 0.0f, &unanchor);
    return transform * rotation * scale * unanchor;
}

}  // namespace

Sprite3D* Sprite3D::create(const std::string& modelPath) { return create(modelPath, ""); }

Sprite3D* Sprite3D::create(const std::string& modelPath, const std::string& texturePath) {
    auto* sprite = new Sprite3D();
    if (!sprite->initWithFile(modelPath, texturePath)) {
        sprite->release();
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

bool Sprite3D::initWithFile(const std::string& modelPath, const std::string& texturePath) {
    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(modelPath);
    if (fullPath.empty() || !load_obj_model(fullPath, &_model)) return false;
    _texturePath = texturePath;
    return true;
}

Sprite3D* Sprite3D::createWithModel(ObjModel&& model, const std::string& texturePath) {
    auto* sprite = new Sprite3D();
    sprite->_model = std::move(model);
    sprite->_texturePath = texturePath;
    sprite->autorelease();
    return sprite;
}

AABB Sprite3D::getAABB() const {
    Mat4 toWorld = node_to_parent(*this);
    for (const Node* parent = getParent(); parent; parent = parent->getParent())
        toWorld = node_to_parent(*parent) * toWorld;
    AABB box;
    for (const std::vector<Vec3>& mesh : _model.meshes) {
        for (Vec3 vertex : mesh) {
            toWorld.transformPoint(&vertex);
            box.updateMinMax(&vertex, 1);
        }
    }
    return box;
}

void Sprite3D::createAsync(const std::string& modelPath, const AsyncCallback& callback, void* param) {
    createAsync(modelPath, "", callback, param);
}

// The worker only parses: the sprite, a Ref, is made on the main thread, and
// the callback goes there with everything it holds, so nothing of it is
// released on the worker. The scheduler is held until the result is delivered.
void Sprite3D::createAsync(const std::string& modelPath, const std::string& texturePath,
                           const AsyncCallback& callback, void* param) {
    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(modelPath);
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    scheduler->retain();
    std::thread([fullPath, texturePath, callback, param, scheduler]() mutable {
        auto model = std::make_shared<ObjModel>();
        const bool loaded = !fullPath.empty() && load_obj_model(fullPath, model.get());
        scheduler->performFunctionInEngineThread(
            [model, loaded, texturePath = std::move(texturePath), callback = std::move(callback), param, scheduler] {
                callback(loaded ? createWithModel(std::move(*model), texturePath) : nullptr, param);
                scheduler->release();
            });
    }).detach();
}

}  // namespace engine
