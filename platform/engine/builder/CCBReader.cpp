/*
 * Builds a node tree from a JSON file by recursion. A read sets the owner, parses the text, has
 * read_node ask the library for a node per object and attach its children, then gives the root and
 * its sorted callbacks to the animation manager. When reading fails the result is null and the
 * manager keeps its previous tree and timelines, although the owner has already changed.
 */
#include "engine/builder/CCBReader.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "engine/base/Log.h"
#include "engine/builder/CCBAnimationManager.h"
#include "engine/builder/NodeLoaderLibrary.h"
#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/deprecated/String.h"
#include "engine/platform/FileUtils.h"

namespace builder {

using engine::Node;

namespace {

constexpr char kDefaultTimeline[] = "Default Timeline";
// Deeper trees than any scene needs are taken for broken files.
constexpr int kMaxDepth = 64;

// A missing member and one of another type both give an empty text.
std::string text_member(const rapidjson::Value& node, const char* key) {
    const auto found = node.FindMember(key);
    return found != node.MemberEnd() && found->value.IsString() ? found->value.GetString() : std::string();
}

int number_member(const rapidjson::Value& node, const char* key, int fallback) {
    const auto found = node.FindMember(key);
    // IsInt also refuses numbers written as 3.0 or outside the int range, so these give the
    // fallback too.
    return found != node.MemberEnd() && found->value.IsInt() ? found->value.GetInt() : fallback;
}

// The node and its children, or null when any of them cannot be made.
Node* read_node(const NodeLoaderLibrary& library, const rapidjson::Value& json, int depth) {
    // The root has depth 0, so 65 levels are accepted and a node at depth 65 fails the read.
    if (!json.IsObject() || depth > kMaxDepth) return nullptr;
    const std::string className = text_member(json, "class");
    // Both lambdas refer to `json`, so a loader may use them during the createNode call but must
    // not keep them.
    const NodeLoaderLibrary::Properties properties{
        [&json](const char* key) { return text_member(json, key); },
        [&json](const char* key, int fallback) { return number_member(json, key, fallback); },
    };
    Node* node = library.createNode(className, properties);
    if (!node) {
        engine::log("builder: no node of class \"%s\"", className.c_str());
        return nullptr;
    }
    if (json.HasMember("name")) node->setName(text_member(json, "name"));
    // A tag that is no int leaves the node's current tag in place.
    if (json.HasMember("tag")) node->setTag(number_member(json, "tag", node->getTag()));
    if (json.HasMember("userObject")) node->setUserObject(engine::__String::create(text_member(json, "userObject")));
    const auto children = json.FindMember("children");
    if (children == json.MemberEnd()) return node;
    if (!children->value.IsArray()) return nullptr;
    for (const rapidjson::Value& child : children->value.GetArray()) {
        Node* childNode = read_node(library, child, depth + 1);
        // One bad child fails the whole tree, not just its branch, as the null travels up through
        // each level.
        if (!childNode) return nullptr;
        node->addChild(childNode);
    }
    return node;
}

// The root's callbacks in time order; entries without a number time and a text name are skipped.
std::vector<CCBAnimationManager::Callback> read_callbacks(const rapidjson::Value& root) {
    std::vector<CCBAnimationManager::Callback> callbacks;
    const auto list = root.FindMember("callbacks");
    if (list == root.MemberEnd() || !list->value.IsArray()) return callbacks;
    for (const rapidjson::Value& entry : list->value.GetArray()) {
        if (!entry.IsObject()) continue;
        const auto time = entry.FindMember("time");
        const auto name = entry.FindMember("name");
        if (time == entry.MemberEnd() || !time->value.IsNumber() || name == entry.MemberEnd() ||
            !name->value.IsString())
            continue;
        // Negative times are clamped to 0, so an entry at -2 runs at the start.
        callbacks.push_back({std::max(0.0f, time->value.GetFloat()), name->value.GetString()});
    }
    // The animation manager needs ascending times to compute its delays. Being stable, the sort
    // keeps file order among equal times: a at 2, b at 1, c at 1 becomes b, c, a.
    std::stable_sort(callbacks.begin(), callbacks.end(),
                     [](const auto& a, const auto& b) { return a.time < b.time; });
    return callbacks;
}

}  // namespace

// The manager is held by the reference that comes with `new`, which the destructor gives back; the
// library is shared and needs a retain of its own.
CCBReader::CCBReader(NodeLoaderLibrary* library)
    : _library(library), _animationManager(new CCBAnimationManager()) {
    if (_library) _library->retain();
}

CCBReader::~CCBReader() {
    _animationManager->release();
    if (_owner) _owner->release();
    if (_library) _library->release();
}

void CCBReader::setOwner(engine::Ref* owner) {
    if (owner) owner->retain();
    if (_owner) _owner->release();
    _owner = owner;
}

Node* CCBReader::readNodeGraphFromFile(const char* fileName) {
    return readNodeGraphFromFile(fileName, nullptr);
}

Node* CCBReader::readNodeGraphFromFile(const char* fileName, engine::Ref* owner) {
    return readNodeGraphFromFile(fileName, owner, engine::Director::getInstance()->getWinSize());
}

Node* CCBReader::readNodeGraphFromFile(const char* fileName, engine::Ref* owner, const engine::Size& parentSize) {
    setOwner(owner);
    if (!_library || !fileName || !*fileName) return nullptr;
    const std::string content = engine::FileUtils::getInstance()->getStringFromFile(fileName);
    rapidjson::Document json;
    // The iterative parser keeps deeply nested input off the call stack; the depth limit in
    // read_node applies only after parsing.
    json.Parse<rapidjson::kParseIterativeFlag>(content.c_str(), content.size());
    // An empty text counts as a parse error, so it ends here as well.
    if (json.HasParseError() || !json.IsObject()) {
        engine::log("builder: \"%s\" is no node tree", fileName);
        return nullptr;
    }
    Node* root = read_node(*_library, json, 0);
    if (!root) return nullptr;
    // Replaces whatever size the root got from its loader.
    root->setContentSize(parentSize);
    // A root without callbacks still registers the timeline, with an empty list, so the entries of
    // the previous tree do not linger.
    _animationManager->setRootNode(root, {{kDefaultTimeline, read_callbacks(json)}});
    return root;
}

}  // namespace builder
