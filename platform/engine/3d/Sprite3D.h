#pragma once

#include <functional>
#include <string>
#include <sys/types.h>

#include "engine/3d/ObjModel.h"
#include "engine/base/Types.h"
#include "engine/core/Node.h"

namespace engine {

// A node that holds an OBJ model's meshes on the CPU. The texture path is
// recorded with the model.
class Sprite3D : public Node {
public:
    // Called once on the main thread with the loaded sprite, or null for a
    // model that did not load, and the caller's parameter.
    using AsyncCallback = std::function<void(Sprite3D* sprite, void* param)>;

    // Null when the model does not load.
    static Sprite3D* create(const std::string& modelPath);
    static Sprite3D* create(const std::string& modelPath, const std::string& texturePath);
    // Parses the model on a worker thread and makes the sprite on the main
    // thread during a later frame.
    static void createAsync(const std::string& modelPath, const AsyncCallback& callback, void* param);
    static void createAsync(const std::string& modelPath, const std::string& texturePath,
                            const AsyncCallback& callback, void* param);

    virtual void setBlendFunc(const BlendFunc& blendFunc) { _blendFunc = blendFunc; }
    virtual const BlendFunc& getBlendFunc() const { return _blendFunc; }

    ssize_t getMeshCount() const { return static_cast<ssize_t>(_model.meshes.size()); }
    const std::string& getTexturePath() const { return _texturePath; }

private:
    static Sprite3D* createWithModel(ObjModel&& model, const std::string& texturePath);

    ObjModel _model;
    std::string _texturePath;
    BlendFunc _blendFunc = BlendFunc::ALPHA_NON_PREMULTIPLIED;
};

}  // namespace engine
