#pragma once

namespace engine {

class Node;

namespace ui {

class Helper {
public:
    // Lays out the node's children after its size changed: each child that
    // has a layout component is placed by it. The stand-in's nodes carry no
    // layout components, so their places stay as they are.
    static void doLayout(Node* rootNode) {}
};

}  // namespace ui
}  // namespace engine
