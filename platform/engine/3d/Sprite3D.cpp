#include "engine/3d/Sprite3D.h"

#include <memory>
#include <thread>
#include <utility>

#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/platform/FileUtils.h"

namespace engine {

Sprite3D* Sprite3D::create(const std::string& modelPath) { return create(modelPath, ""); }

Sprite3D* Sprite3D::create(const std::string& modelPath, const std::string& texturePath) {
    ObjModel model;
    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(modelPath);
    if (fullPath.empty() || !load_obj_model(fullPath, &model)) return nullptr;
    return createWithModel(std::move(model), texturePath);
}

Sprite3D* Sprite3D::createWithModel(ObjModel&& model, const std::string& texturePath) {
    auto* sprite = new Sprite3D();
    sprite->_model = std::move(model);
    sprite->_texturePath = texturePath;
    sprite->autorelease();
    return sprite;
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
