/*
 * Builds and edits a window's menu as a tree of items that mirrors the Win32 entries. One map
 * leads from menu id to item and the other from command id to menu id, so both maps, the parent's
 * child list and the Win32 menu must change together. insertItem records an item only after Win32
 * has accepted its entry, and removeItemTree forgets it only after Win32 has dropped the entry.
 * Each inserted item holds a reference on its parent until that link is cut.
 */
#include "player/PlayerMenuServiceWin.h"

#include "player/service_text.h"

namespace player {

namespace {

// Process-wide; each new item takes the next value.
std::uint16_t lastCommandId = 4096;

}  // namespace

void PlayerMenuServiceWin::resetCommandIds() { lastCommandId = 4096; }

PlayerMenuServiceWin::PlayerMenuServiceWin(HWND window) : _window(window) {
    _root._menuId = "__ROOT__";
    // FALSE asks for the window's own copy of the system menu, which may be changed; TRUE would
    // reset it. The root is not entered in _items, so no lookup or deletion by menu id reaches it.
    _root._menu = GetSystemMenu(_window, FALSE);
    if (!_root._menu) {
        _root._menu = CreateMenu();
        SetMenu(_window, _root._menu);
    }
}

PlayerMenuServiceWin::~PlayerMenuServiceWin() {
    // Children hold their parents and parents their children: the links up
    // are cut first, or every tree with a child would keep itself alive.
    for (const auto& entry : _items) {
        PlayerMenuItemWin* item = entry.second;
        if (item->_parent) item->_parent->release();
        item->_parent = nullptr;
    }
}

PlayerMenuItem* PlayerMenuServiceWin::appendItem(const std::string& menuId, const std::string& title) {
    // insertItem clamps the order to the number of siblings, so 9999 means the end for up to that
    // many items.
    return insertItem(menuId, title, "", 9999);
}

PlayerMenuItem* PlayerMenuServiceWin::insertItem(const std::string& menuId, const std::string& title,
                                                 const std::string& parentId, int order) {
    if (menuId.empty() || title.empty() || _items.count(menuId)) return nullptr;

    PlayerMenuItemWin* parent = &_root;
    if (!parentId.empty()) {
        const auto found = _items.find(parentId);
        if (found != _items.end()) parent = found->second;
    }

    // An item gets its submenu with its first child. The attaching step goes through the parent's
    // own parent, which the root lacks, so it relies on the root having got its menu in the
    // constructor.
    if (!parent->_menu) {
        parent->_menu = CreateMenu();
        parent->_isGroup = true;
        MENUITEMINFOW attach = {};
        attach.cbSize = sizeof(attach);
        attach.fMask = MIIM_SUBMENU;
        attach.hSubMenu = parent->_menu;
        if (!SetMenuItemInfoW(parent->_parent->_menu, parent->_commandId, FALSE, &attach)) return nullptr;
    }

    // The id is used up even when the insertion below fails.
    ++lastCommandId;
    PlayerMenuItemWin* item = PlayerMenuItemWin::createItem(menuId, title);
    item->_commandId = lastCommandId;

    std::wstring text = wide_from_utf8(title);
    MENUITEMINFOW entry = {};
    entry.cbSize = sizeof(entry);
    entry.fMask = MIIM_STATE | MIIM_ID | MIIM_STRING | MIIM_FTYPE;
    entry.fType = title == "-" ? MFT_SEPARATOR : MFT_STRING;
    entry.fState = (item->_isEnabled ? 0 : MFS_GRAYED) | (item->_isChecked ? MFS_CHECKED : 0);
    entry.wID = item->_commandId;
    entry.dwTypeData = text.data();
    entry.cch = static_cast<UINT>(text.size());

    const int siblings = static_cast<int>(parent->_children.size());
    // With 3 siblings, 9999 becomes 3 and -1 becomes 0. The same number is the position in the
    // Win32 menu and the index in _children. It counts only the items made here, so top-level
    // items go in ahead of the system menu's own entries.
    if (order > siblings) order = siblings;
    if (order < 0) order = 0;
    // On failure the autoreleased item goes with the pool, holding nothing.
    if (!InsertMenuItemW(parent->_menu, static_cast<UINT>(order), TRUE, &entry)) return nullptr;

    item->_parent = parent;
    // This is matched by one release where the link is cut: in removeItemTree, in the item's
    // destructor or in the service's destructor.
    parent->retain();
    parent->_children.insert(order, item);
    _items[menuId] = item;
    _menuIdsByCommand[static_cast<std::uint16_t>(item->_commandId)] = menuId;
    renumberChildren(parent);
    return item;
}

PlayerMenuItem* PlayerMenuServiceWin::findItem(const std::string& menuId) {
    const auto found = _items.find(menuId);
    return found == _items.end() ? nullptr : found->second;
}

bool PlayerMenuServiceWin::deleteItem(const std::string& menuId) { return removeItemTree(menuId, true); }

PlayerMenuItem* PlayerMenuServiceWin::findItemByCommandId(std::uint16_t commandId) const {
    const auto id = _menuIdsByCommand.find(commandId);
    if (id == _menuIdsByCommand.end()) return nullptr;
    const auto found = _items.find(id->second);
    return found == _items.end() ? nullptr : found->second;
}

bool PlayerMenuServiceWin::removeItemTree(std::string menuId, bool renumber) {
    const auto found = _items.find(menuId);
    if (found == _items.end()) return false;
    PlayerMenuItemWin* item = found->second;

    if (!item->_children.empty()) {
        // Each successful removal takes the first child off the list, so the loop ends. The
        // children skip renumbering because their whole list is being emptied.
        while (!item->_children.empty()) {
            if (!removeItemTree(item->_children.at(0)->_menuId, false)) return false;
        }
        return removeItemTree(menuId, true);
    }

    // Both values are copied because erasing the item from the child list may free it; the steps
    // after that use only these copies.
    PlayerMenuItemWin* parent = item->_parent;
    const std::uint32_t commandId = item->_commandId;
    if (!DeleteMenu(parent->_menu, commandId, MF_BYCOMMAND)) return false;

    _items.erase(found);
    _menuIdsByCommand.erase(static_cast<std::uint16_t>(commandId));
    // Out of the tree the item holds its parent no longer, whoever still holds the item.
    item->_parent = nullptr;
    for (ssize_t i = 0; i < parent->_children.size(); ++i) {
        if (parent->_children.at(i)->_commandId == commandId) {
            parent->_children.erase(i);
            break;
        }
    }
    if (renumber) renumberChildren(parent);
    DrawMenuBar(_window);
    // The item's reference on its parent is given back last, since the search and the renumbering
    // still use the parent. With _parent already cleared, the item's destructor does not release
    // it again.
    parent->release();
    return true;
}

void PlayerMenuServiceWin::renumberChildren(PlayerMenuItemWin* parent) {
    for (ssize_t i = 0; i < parent->_children.size(); ++i) parent->_children.at(i)->_order = static_cast<int>(i);
}

void PlayerMenuServiceWin::setMenuBarActive(bool active) {
    _menuBarActive = active;
    const MENUITEMINFOW entry = menu_state_entry(active ? 0 : MFS_GRAYED);
    for (PlayerMenuItemWin* child : _root._children) {
        SetMenuItemInfoW(_root._menu, child->_commandId, FALSE, &entry);
        // changeEnabled reads this flag, so enabling a top-level item while the bar is off leaves
        // its entry grey.
        child->_menuBarEnabled = active;
    }
}

}  // namespace player
