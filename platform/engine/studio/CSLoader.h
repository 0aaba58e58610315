#pragma once

#include <functional>
#include <string>

namespace engine {

class Node;
class Ref;

namespace studio::timeline {
class ActionTimeline;
}

// Builds the node tree of a studio file. A JSON node file (studio/NodeFile.h)
// gives its tree of nodes ("Sprite" and "Layer" entries as those classes, any
// other type as a plain node); any other file the file utilities find (the
// simulator's studio project files, which are not read) gives a new, empty node.
class CSLoader {
public:
    // Hears each node made, a parent before its children, depth first.
    using nodeLoadCallback = std::function<void(Ref*)>;

    static CSLoader* getInstance();

    // A new autoreleased node, or null when the file is not found.
    static Node* createNode(const std::string& filename);
    static Node* createNode(const std::string& filename, const nodeLoadCallback& callback);
    // The same from a project file in its XML form, as the simulator loads it.
    Node* createNodeWithFlatBuffersForSimulator(const std::string& filename);

    // The node file's timeline (through the timeline cache), or null when it has none.
    static studio::timeline::ActionTimeline* createTimeline(const std::string& filename);
};

}  // namespace engine
