/*
 * Loads a skeleton into a node; the members are set only after every check has passed, so a failed
 * load leaves them unchanged.
 */
#include "spine/SkeletonRenderer.h"

namespace spine {

bool SkeletonRenderer::initWithJsonFile(const std::string& skeletonDataFile, std::unique_ptr<Atlas> atlas, float) {
    if (!atlas || !Node::init()) return false;
    std::unique_ptr<SkeletonData> data = SkeletonData::readJsonFile(skeletonDataFile);
    if (!data) return false;
    _atlas = std::move(atlas);
    _data = std::move(data);
    return true;
}

}  // namespace spine
