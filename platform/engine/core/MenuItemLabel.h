#pragma once

#include "engine/core/MenuItem.h"

namespace engine {

// An item shown by any node, its label: the item takes the label's size and
// holds the label at its bottom left.
class MenuItemLabel : public MenuItem {
public:
    // Null for a null label.
    static MenuItemLabel* create(Node* label, const Callback& callback = nullptr);
    bool initWithLabel(Node* label, const Callback& callback);

    Node* getLabel() const { return _label; }
    void setLabel(Node* label);

private:
    Node* _label = nullptr;
};

}  // namespace engine
