#pragma once

#include <string>

namespace engine {

class Node;

// Builds the node tree of a studio file. This stand-in reads no studio
// format: a file the file utilities find gives a new, empty node.
class CSLoader {
public:
    static CSLoader* getInstance();

    // A new autoreleased node, or null when the file is not found.
    Node* createNode(const std::string& filename);
    // The same from a project file in its XML form, as the simulator loads it.
    Node* createNodeWithFlatBuffersForSimulator(const std::string& filename);
};

}  // namespace engine
