/*
 * Builds the node in two phases and ties its script handlers to its lifetime: the manager files
 * them under the node's address, so the destructor clears them before that address can be reused.
 */
#include "manual/spine/LuaSkeletonAnimation.h"

#include "manual/engine/script_handler_mgr.h"

LuaSkeletonAnimation::~LuaSkeletonAnimation() { engine::ScriptHandlerMgr::getInstance()->clearObjectHandlers(this); }

LuaSkeletonAnimation* LuaSkeletonAnimation::createWithFile(const std::string& skeletonDataFile,
                                                           const std::string& atlasFile, float scale) {
    auto* node = new LuaSkeletonAnimation();
    if (!node->initWithJsonFile(skeletonDataFile, spine::Atlas::createFromFile(atlasFile), scale)) {
        // Not autoreleased yet, so the creating reference is dropped by hand.
        node->release();
        return nullptr;
    }
    node->autorelease();
    return node;
}
