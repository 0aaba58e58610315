#pragma once

#include <memory>
#include <string>

#include "engine/base/Types.h"
#include "engine/core/Node.h"
#include "spine/SkeletonData.h"

namespace spine {

// Draws one skeleton with its attachments. The stand-in draws nothing; it
// keeps the skeleton's data, its atlas and the blend function.
class SkeletonRenderer : public engine::Node {
public:
    // Takes the atlas; false (and nothing kept) when there is no atlas or the
    // skeleton data does not load. Nothing is drawn, so the scale has no use.
    bool initWithJsonFile(const std::string& skeletonDataFile, std::unique_ptr<Atlas> atlas, float scale);

    const SkeletonData* getSkeletonData() const { return _data.get(); }

    void setBlendFunc(const engine::BlendFunc& blendFunc) { _blendFunc = blendFunc; }
    const engine::BlendFunc& getBlendFunc() const { return _blendFunc; }

private:
    std::unique_ptr<Atlas> _atlas;
    std::unique_ptr<SkeletonData> _data;
    engine::BlendFunc _blendFunc = engine::BlendFunc::ALPHA_PREMULTIPLIED;
};

}  // namespace spine
