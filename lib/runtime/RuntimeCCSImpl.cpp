/*
 * Turns a studio file into the running scene. The extension in the entry path picks one of two
 * loaders. Each creates a node, gives it the visible size, lays it out and passes it to one shared
 * function that wraps it in a new scene. The ".csd" loader also starts the file's timeline and
 * reads the file again as XML to decide whether the node is centred. When no node comes back, the
 * scene that was running stays.
 */
#include "lib/runtime/RuntimeCCSImpl.h"

#include <cstring>

#include <tinyxml2.h>

#include "app/ProjectManifest.h"
#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/platform/FileUtils.h"
#include "engine/studio/ActionTimeline.h"
#include "engine/studio/CSLoader.h"
#include "engine/ui/UIHelper.h"

namespace {

using engine::studio::timeline::ActionTimelineCache;

// Whether the project file's first property group names a type that stands
// at the centre of the screen.
bool is_centred_type(const std::string& text) {
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    if (document.Parse(text.c_str()) != tinyxml2::XML_SUCCESS || !document.RootElement()) return false;
    const tinyxml2::XMLElement* group = document.RootElement()->FirstChildElement();
    if (!group || std::strcmp(group->Name(), "PropertyGroup") != 0) return false;
    // The first "Type" attribute decides: "Node" and "Skeleton" give true, another value such as
    // "Layer" gives false, as does a group without the attribute.
    for (const tinyxml2::XMLAttribute* attribute = group->FirstAttribute(); attribute; attribute = attribute->Next()) {
        if (std::strcmp(attribute->Name(), "Type") != 0) continue;
        return std::strcmp(attribute->Value(), "Skeleton") == 0 || std::strcmp(attribute->Value(), "Node") == 0;
    }
    return false;
}

void show_node(engine::Node* node) {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(node);
    engine::Director* director = engine::Director::getInstance();
    // A scene already running is replaced; runWithScene serves only the very first one.
    if (director->getRunningScene()) director->replaceScene(scene);
    else director->runWithScene(scene);
}

}  // namespace

RuntimeCCSImpl* RuntimeCCSImpl::create() { return new RuntimeCCSImpl(); }

void RuntimeCCSImpl::startEntry(const std::string& entry) {
    // ".csd" is tested first, so a path holding both extensions goes to loadCsd; one with neither
    // starts nothing.
    const std::string path = entry.empty() ? ProjectManifest::getInstance()->getStartScript() : entry;
    if (path.rfind(".csd") != std::string::npos) loadCsd(path);
    else if (path.rfind(".csb") != std::string::npos) loadCsb(path);
}

void RuntimeCCSImpl::loadCsd(const std::string& path) {
    engine::Node* node = engine::CSLoader::getInstance()->createNodeWithFlatBuffersForSimulator(path);
    auto* timeline = ActionTimelineCache::getInstance()->createActionWithFlatBuffersForSimulator(path);
    // A node without a timeline is still shown below, only without its animation.
    if (node && timeline) {
        node->runAction(timeline);
        timeline->gotoFrameAndPlay(0);
    }
    if (!node) return;

    // With a visible size of 960 by 640, a centred node lands at (480, 320).
    const engine::Size size = engine::Director::getInstance()->getVisibleSize();
    node->setContentSize(size);
    engine::ui::Helper::doLayout(node);
    // Against the visible size alone: the visible origin is not added.
    if (is_centred_type(engine::FileUtils::getInstance()->getStringFromFile(path)))
        node->setPosition(size.width / 2, size.height / 2);
    show_node(node);
}

void RuntimeCCSImpl::loadCsb(const std::string& path) {
    engine::Node* node = engine::CSLoader::getInstance()->createNode(path);
    if (!node) return;
    node->setContentSize(engine::Director::getInstance()->getVisibleSize());
    engine::ui::Helper::doLayout(node);
    show_node(node);
}
