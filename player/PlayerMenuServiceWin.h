#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include <windows.h>

#include "player/PlayerMenuItemWin.h"
#include "player/PlayerMenuServiceProtocol.h"

namespace player {

// The menu service on a Win32 window: top-level items go into the window's
// system menu (a menu bar is made only for a window without one), and every
// item carries a process-wide unique 16-bit command id from 4097 on.
class PlayerMenuServiceWin : public PlayerMenuServiceProtocol {
public:
    explicit PlayerMenuServiceWin(HWND window);
    // The items' tree goes with the root; an item something else still holds
    // outlives the service without its parent.
    ~PlayerMenuServiceWin() override;

    PlayerMenuItem* appendItem(const std::string& menuId, const std::string& title) override;
    PlayerMenuItem* insertItem(const std::string& menuId, const std::string& title, const std::string& parentId,
                               int order) override;
    PlayerMenuItem* findItem(const std::string& menuId) override;
    bool deleteItem(const std::string& menuId) override;
    void setMenuBarActive(bool active) override;

    // The item whose entry carries the command id, or null.
    PlayerMenuItem* findItemByCommandId(std::uint16_t commandId) const;

    // Tests only: the next item made gets command id 4097 again.
    static void resetCommandIds();

private:
    // Removes the item's children first, then its entry; false when the id is
    // unknown or Win32 refuses a removal (what was removed stays removed).
    bool removeItemTree(std::string menuId, bool renumber);
    static void renumberChildren(PlayerMenuItemWin* parent);

    HWND _window;
    bool _menuBarActive = true;
    PlayerMenuItemWin _root;
    std::unordered_map<std::string, PlayerMenuItemWin*> _items;
    std::unordered_map<std::uint16_t, std::string> _menuIdsByCommand;
};

}  // namespace player
