/*
 * Changes one entry of a Win32 menu and keeps the item's stored values in step with it. Title,
 * enabled and checked changes are each described in a MENUITEMINFOW and sent through updateEntry,
 * which finds the entry by command id in the parent's menu. An item without a parent therefore
 * keeps its old values.
 */
#include "player/PlayerMenuItemWin.h"

#include "player/service_text.h"

namespace player {

MENUITEMINFOW menu_state_entry(UINT state) {
    MENUITEMINFOW info = {};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_STATE;
    info.fState = state;
    return info;
}

PlayerMenuItemWin* PlayerMenuItemWin::createItem(const std::string& menuId, const std::string& title) {
    PlayerMenuItemWin* item = new PlayerMenuItemWin();
    item->_menuId = menuId;
    item->_title = title;
    item->autorelease();
    return item;
}

PlayerMenuItemWin::~PlayerMenuItemWin() {
    if (_parent) _parent->release();
    if (_menu) DestroyMenu(_menu);
    _children.clear();
}

bool PlayerMenuItemWin::updateEntry(const MENUITEMINFOW& info) const {
    if (!_parent) return false;
    return SetMenuItemInfoW(_parent->_menu, _commandId, FALSE, &info) != FALSE;
}

void PlayerMenuItemWin::changeTitle(const std::string& title) {
    if (title.empty()) return;
    std::wstring wide = wide_from_utf8(title);
    MENUITEMINFOW info = {};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_FTYPE | MIIM_STRING;
    // The type travels with the text, so the title "-" turns an ordinary entry into a separator
    // and another title turns it back.
    info.fType = title == "-" ? MFT_SEPARATOR : MFT_STRING;
    info.dwTypeData = wide.data();
    info.cch = static_cast<UINT>(wide.size());
    if (updateEntry(info)) _title = title;
}

void PlayerMenuItemWin::changeEnabled(bool enabled) {
    // While the menu bar is off the entry stays grey, yet _isEnabled still records what was asked
    // for.
    if (updateEntry(menu_state_entry(enabled && _menuBarEnabled ? 0 : MFS_GRAYED))) _isEnabled = enabled;
}

void PlayerMenuItemWin::changeChecked(bool checked) {
    if (updateEntry(menu_state_entry(checked ? MFS_CHECKED : 0))) _isChecked = checked;
}

void PlayerMenuItemWin::changeExtraText(const std::string&) {}

}  // namespace player
