#pragma once

#include "engine/base/Ref.h"
#include "engine/math/Size.h"

namespace engine {
class Node;
}

namespace builder {

class CCBAnimationManager;
class NodeLoaderLibrary;

// Reads builder files into node trees. A file is JSON, one object per node:
// "class" (a class of the node loader library), optional "name", "tag",
// "children" (an array of nodes), "userObject" (a text the node keeps as a
// string object) and the class's own properties ("text", "file", ...). The
// root's "callbacks" ([{"time": seconds, "name": text}]) make its timeline
// "Default Timeline". The root takes the parent size given, else the view's
// design size.
class CCBReader : public engine::Ref {
public:
    explicit CCBReader(NodeLoaderLibrary* library);
    ~CCBReader() override;

    // The root node (autoreleased), or null when the file is missing, is no
    // node tree, or names a class the library cannot make.
    engine::Node* readNodeGraphFromFile(const char* fileName);
    engine::Node* readNodeGraphFromFile(const char* fileName, engine::Ref* owner);
    engine::Node* readNodeGraphFromFile(const char* fileName, engine::Ref* owner, const engine::Size& parentSize);

    // The owner of the last read, retained until the next read.
    engine::Ref* getOwner() const { return _owner; }
    // Exists from construction; holds the timelines of the last tree read.
    CCBAnimationManager* getAnimationManager() const { return _animationManager; }

private:
    void setOwner(engine::Ref* owner);

    NodeLoaderLibrary* _library;
    engine::Ref* _owner = nullptr;
    CCBAnimationManager* _animationManager;
};

}  // namespace builder
