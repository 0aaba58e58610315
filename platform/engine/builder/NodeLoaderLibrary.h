#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/base/Ref.h"

namespace engine {
class Node;
}

namespace builder {

// The node makers of a builder file's classes, by the class names the file
// uses ("Node", "Sprite", "ControlButton", ...).
class NodeLoaderLibrary : public engine::Ref {
public:
    // What a loader reads of its node in the file beyond class, name, tag and children.
    struct Properties {
        std::function<std::string(const char* key)> text;
        std::function<int(const char* key, int fallback)> number;
    };
    using Loader = std::function<engine::Node*(const Properties&)>;

    // The library of every class the engine's builder files know.
    static NodeLoaderLibrary* getInstance();

    void registerNodeLoader(const std::string& className, Loader loader);
    // Null for a class without a loader, or when its node cannot be made.
    engine::Node* createNode(const std::string& className, const Properties& properties) const;

private:
    NodeLoaderLibrary();

    std::map<std::string, Loader> _loaders;
};

}  // namespace builder
