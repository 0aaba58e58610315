#pragma once

#include <string>

#include "player/PlayerServiceProtocol.h"

namespace player {

class PlayerMenuItem;

// Menus of the host window, built from items keyed by menu id.
class PlayerMenuServiceProtocol : public PlayerServiceProtocol {
public:
    ~PlayerMenuServiceProtocol() override = default;

    // A top-level item after the others.
    virtual PlayerMenuItem* appendItem(const std::string& menuId, const std::string& title) = 0;
    // An item under the parent (the top level when the parent id is empty or
    // unknown) at the order, clamped to the siblings; null on failure.
    virtual PlayerMenuItem* insertItem(const std::string& menuId, const std::string& title,
                                       const std::string& parentId, int order) = 0;
    virtual PlayerMenuItem* findItem(const std::string& menuId) = 0;
    // Removes the item with its whole subtree.
    virtual bool deleteItem(const std::string& menuId) = 0;
    // Greys or restores the top-level items.
    virtual void setMenuBarActive(bool active) = 0;
};

}  // namespace player
