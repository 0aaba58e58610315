#pragma once

#include <cstdint>
#include <string>

#include <windows.h>

#include "engine/base/Vector.h"
#include "player/PlayerMenuItem.h"

namespace player {

// A menu item as an entry of a Win32 menu, identified there by its command id.
class PlayerMenuItemWin : public PlayerMenuItem {
public:
    // A new autoreleased item with no parent and no command id.
    static PlayerMenuItemWin* createItem(const std::string& menuId, const std::string& title);
    // Releases the parent, destroys the submenu, releases the children.
    ~PlayerMenuItemWin() override;

    void changeTitle(const std::string& title) override;
    void changeEnabled(bool enabled) override;
    void changeChecked(bool checked) override;
    void changeExtraText(const std::string& text) override;

private:
    friend class PlayerMenuServiceWin;

    PlayerMenuItemWin() = default;
    // Sets the entry in the parent's menu; false when there is no parent or Win32 refuses.
    bool updateEntry(const MENUITEMINFOW& info) const;

    PlayerMenuItemWin* _parent = nullptr;
    std::uint32_t _commandId = 0;
    HMENU _menu = nullptr;
    bool _menuBarEnabled = true;
    engine::Vector<PlayerMenuItemWin*> _children;
};

// A description that sets an entry's whole state.
MENUITEMINFOW menu_state_entry(UINT state);

}  // namespace player
