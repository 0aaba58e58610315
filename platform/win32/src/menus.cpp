// Menus in memory: entries with their type, state, command id, text and
// submenu; a window's system menu and menu bar.

#include <map>
#include <optional>
#include <vector>

#include "win32/testing/window_testing.h"
#include "window_state.h"

namespace {

using win32::testing::MenuCall;

// The field order matters, because new_system_menu fills entries by position: type, state, id,
// submenu, text.
struct Entry {
    UINT type = MFT_STRING;
    UINT state = 0;
    UINT id = 0;
    // A handle and not a pointer, so a submenu destroyed elsewhere is simply not found later.
    HMENU submenu = nullptr;
    std::wstring text;
};

struct Menu {
    std::vector<Entry> entries;
};

// Map elements stay where they are when others are added or erased, so a Menu pointer holds until
// its own menu is destroyed.
std::map<ULONG_PTR, Menu>& menus() {
    static std::map<ULONG_PTR, Menu> table;
    return table;
}

// Leaves the last error alone, for callers to whom a missing menu is normal; the API functions use
// checked_menu on the handles they are given.
Menu* find_menu(HMENU menu) {
    auto found = menus().find(reinterpret_cast<ULONG_PTR>(menu));
    return found == menus().end() ? nullptr : &found->second;
}

Menu* checked_menu(HMENU menu) {
    Menu* found = find_menu(menu);
    if (!found) SetLastError(ERROR_INVALID_MENU_HANDLE);
    return found;
}

HMENU new_menu(std::vector<Entry> entries = {}) {
    const ULONG_PTR value = win32::detail::next_handle_value();
    menus().emplace(value, Menu{std::move(entries)});
    return reinterpret_cast<HMENU>(value);
}

// The entries a window's system menu starts with.
HMENU new_system_menu() {
    return new_menu({
        {MFT_STRING, MFS_GRAYED, SC_RESTORE, nullptr, L"&Restore"},
        {MFT_STRING, 0, SC_MOVE, nullptr, L"&Move"},
        {MFT_STRING, 0, SC_SIZE, nullptr, L"&Size"},
        {MFT_STRING, 0, SC_MINIMIZE, nullptr, L"Mi&nimize"},
        {MFT_STRING, 0, SC_MAXIMIZE, nullptr, L"Ma&ximize"},
        {MFT_SEPARATOR, 0, 0, nullptr, L""},
        {MFT_STRING, 0, SC_CLOSE, nullptr, L"&Close\tAlt+F4"},
    });
}

// Valid only until the entries of that menu change or the menu is destroyed.
struct Place {
    Menu* menu;
    std::size_t index;
};

// An entry by position in `menu`, or by command id in `menu` and its
// submenus, depth first.
std::optional<Place> locate(Menu& menu, UINT item, bool byPosition) {
    // A position counts in this menu alone and never leads into a submenu.
    if (byPosition) {
        if (item < menu.entries.size()) return Place{&menu, item};
        return std::nullopt;
    }
    for (std::size_t i = 0; i < menu.entries.size(); ++i) {
        // An entry is tested before its submenu, and the submenu before the next entry. If the
        // first entry opens a submenu containing id 5 and the second entry is itself id 5, the one
        // in the submenu is found.
        if (menu.entries[i].id == item) return Place{&menu, i};
        if (Menu* submenu = find_menu(menu.entries[i].submenu))
            if (auto found = locate(*submenu, item, false)) return found;
    }
    return std::nullopt;
}

// Whether `needle` is `haystack` or lies below it.
bool reaches(HMENU haystack, HMENU needle) {
    // The recursion ends because valid_info refuses any submenu that would close a circle. With B
    // below A, putting A into B is refused, as A reaches B.
    if (haystack == needle) return true;
    const Menu* menu = find_menu(haystack);
    if (!menu) return false;
    for (const Entry& entry : menu->entries)
        if (entry.submenu && reaches(entry.submenu, needle)) return true;
    return false;
}

// One planned failure: the call it applies to and how many such calls still succeed before it.
struct Injection {
    MenuCall call;
    unsigned successesFirst;
};

std::vector<Injection>& injections() {
    static std::vector<Injection> pending;
    return pending;
}

// True when this call is the one to fail; ERROR_NOT_ENOUGH_MEMORY is set then.
bool injected_failure(MenuCall call) {
    auto& pending = injections();
    for (auto it = pending.begin(); it != pending.end(); ++it) {
        if (it->call != call) continue;
        // Only the first plan for this call is used, so plans run one after another. With counts 2
        // and then 0 for SetMenu, two calls succeed and the third and fourth fail.
        if (it->successesFirst > 0) {
            --it->successesFirst;
            return false;
        }
        // Each plan fails a single call. The iterator is invalid after the erase, so the loop must
        // be left here.
        pending.erase(it);
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return true;
    }
    return false;
}

BOOL fail(DWORD error) {
    SetLastError(error);
    return FALSE;
}

// Mask bits outside this set make the whole call fail; they are not ignored.
const UINT kSupportedMask = MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_STRING | MIIM_FTYPE;

// Checks an item description against `menu`, the menu it goes into.
bool valid_info(LPCMENUITEMINFOW info, HMENU menu) {
    // The null test must come first, as the other two read the structure.
    if (!info || info->cbSize != sizeof(MENUITEMINFOW) || (info->fMask & ~kSupportedMask)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    if ((info->fMask & MIIM_SUBMENU) && info->hSubMenu) {
        if (!checked_menu(info->hSubMenu)) return false;
        // A menu cannot open itself, directly or further down.
        if (reaches(info->hSubMenu, menu)) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return false;
        }
    }
    return true;
}

// Fields without their mask bit keep their value: SetMenuItemInfoW changes part of an entry, while
// InsertMenuItemW starts from the defaults. The text is copied, so the caller's buffer may go
// afterwards.
void apply(Entry& entry, const MENUITEMINFOW& info) {
    if (info.fMask & MIIM_FTYPE) entry.type = info.fType;
    if (info.fMask & MIIM_STATE) entry.state = info.fState;
    if (info.fMask & MIIM_ID) entry.id = info.wID;
    if (info.fMask & MIIM_SUBMENU) entry.submenu = info.hSubMenu;
    if (info.fMask & MIIM_STRING) entry.text = info.dwTypeData ? std::wstring(info.dwTypeData) : std::wstring();
}

// The window's system menu, made on first use.
HMENU system_menu_of(win32::detail::Window& window) {
    // Looking the menu up, and not just testing for null, also replaces a system menu that was
    // destroyed through its handle.
    if (!find_menu(window.systemMenu)) window.systemMenu = new_system_menu();
    return window.systemMenu;
}

}  // namespace

namespace win32::detail {

void destroy_menu_tree(HMENU menu) {
    auto found = menus().find(reinterpret_cast<ULONG_PTR>(menu));
    if (found == menus().end()) return;
    // The entries are moved out and the menu erased before the submenus are visited, so the loop
    // does not depend on the map and a menu met twice is not found the second time.
    std::vector<Entry> entries = std::move(found->second.entries);
    menus().erase(found);
    for (const Entry& entry : entries)
        if (entry.submenu) destroy_menu_tree(entry.submenu);
}

// Only planned failures are dropped; existing menus stay.
void clear_menu_scripts() { injections().clear(); }

}  // namespace win32::detail

extern "C" HMENU WINAPI GetSystemMenu(HWND window, BOOL revert) {
    win32::detail::Window* w = win32::detail::checked_window(window);
    if (!w) return nullptr;
    // A revert returns null on success too, and uses up no planned failure. The next call without
    // revert builds a fresh menu with a new handle.
    if (revert) {
        if (w->systemMenu) win32::detail::destroy_menu_tree(w->systemMenu);
        w->systemMenu = nullptr;
        return nullptr;
    }
    // Planned failures come after the argument checks in these functions, so a call with a bad
    // handle does not use one up.
    if (injected_failure(MenuCall::GetSystemMenu)) return nullptr;
    return system_menu_of(*w);
}

extern "C" HMENU WINAPI CreateMenu() {
    if (injected_failure(MenuCall::CreateMenu)) return nullptr;
    return new_menu();
}

extern "C" BOOL WINAPI SetMenu(HWND window, HMENU menu) {
    win32::detail::Window* w = win32::detail::checked_window(window);
    if (!w) return FALSE;
    // A null menu is allowed and removes the menu bar.
    if (menu && !checked_menu(menu)) return FALSE;
    if (injected_failure(MenuCall::SetMenu)) return FALSE;
    // The previous menu bar is not destroyed; whoever made it still has to do that.
    w->menuBar = menu;
    return TRUE;
}

extern "C" BOOL WINAPI InsertMenuItemW(HMENU menu, UINT item, BOOL byPosition, LPCMENUITEMINFOW info) {
    Menu* target = checked_menu(menu);
    if (!target || !valid_info(info, menu)) return FALSE;
    if (injected_failure(MenuCall::InsertMenuItem)) return FALSE;
    Entry entry;
    apply(entry, *info);
    if (byPosition) {
        // A position past the end appends: with three entries, 0xFFFFFFFF becomes index 3.
        const std::size_t index = std::min<std::size_t>(item, target->entries.size());
        target->entries.insert(target->entries.begin() + static_cast<std::ptrdiff_t>(index), entry);
        return TRUE;
    }
    std::optional<Place> place = locate(*target, item, false);
    if (!place) return fail(ERROR_MENU_ITEM_NOT_FOUND);
    // The new entry goes before the one found, which may be in a submenu, so the insert uses the
    // place's menu and not the target.
    place->menu->entries.insert(place->menu->entries.begin() + static_cast<std::ptrdiff_t>(place->index), entry);
    return TRUE;
}

extern "C" BOOL WINAPI SetMenuItemInfoW(HMENU menu, UINT item, BOOL byPosition, LPCMENUITEMINFOW info) {
    Menu* target = checked_menu(menu);
    if (!target || !valid_info(info, menu)) return FALSE;
    if (injected_failure(MenuCall::SetMenuItemInfo)) return FALSE;
    std::optional<Place> place = locate(*target, item, byPosition != FALSE);
    if (!place) return fail(ERROR_MENU_ITEM_NOT_FOUND);
    // Giving the entry another submenu replaces only the handle; the old submenu is not destroyed.
    apply(place->menu->entries[place->index], *info);
    return TRUE;
}

extern "C" BOOL WINAPI DeleteMenu(HMENU menu, UINT position, UINT flags) {
    Menu* target = checked_menu(menu);
    if (!target) return FALSE;
    if (injected_failure(MenuCall::DeleteMenu)) return FALSE;
    std::optional<Place> place = locate(*target, position, (flags & MF_BYPOSITION) != 0);
    if (!place) return fail(ERROR_MENU_ITEM_NOT_FOUND);
    // Read before the erase, which destroys the entry that holds it.
    const HMENU submenu = place->menu->entries[place->index].submenu;
    place->menu->entries.erase(place->menu->entries.begin() + static_cast<std::ptrdiff_t>(place->index));
    // Deleting an entry that opens a submenu destroys the submenu too.
    if (submenu) win32::detail::destroy_menu_tree(submenu);
    return TRUE;
}

extern "C" BOOL WINAPI DrawMenuBar(HWND window) {
    win32::detail::Window* w = win32::detail::checked_window(window);
    if (!w) return FALSE;
    if (injected_failure(MenuCall::DrawMenuBar)) return FALSE;
    // Nothing is painted; the count lets a test see through menuBarDrawCount that a redraw was
    // asked for.
    ++w->menuBarDraws;
    return TRUE;
}

extern "C" BOOL WINAPI DestroyMenu(HMENU menu) {
    if (!checked_menu(menu)) return FALSE;
    if (injected_failure(MenuCall::DestroyMenu)) return FALSE;
    // Windows keep the destroyed handle, but lookups through it find no menu.
    win32::detail::destroy_menu_tree(menu);
    return TRUE;
}

namespace win32::testing {

bool chooseMenuCommand(HWND window, UINT commandId) {
    detail::Window* w = detail::find_window(window);
    if (!w) return false;
    const struct {
        HMENU menu;
        // The system menu is searched first, so an id present in both menus is sent as
        // WM_SYSCOMMAND. A system menu that GetSystemMenu has not yet made is skipped.
        UINT message;
    } sources[] = {{w->systemMenu, WM_SYSCOMMAND}, {w->menuBar, WM_COMMAND}};
    for (const auto& source : sources) {
        Menu* menu = find_menu(source.menu);
        if (!menu) continue;
        std::optional<Place> place = locate(*menu, commandId, false);
        if (!place) continue;
        const Entry& entry = place->menu->entries[place->index];
        // Greyed entries and separators cannot be chosen; an entry with a
        // submenu opens it instead of sending a command.
        if ((entry.state & MFS_GRAYED) || (entry.type & MFT_SEPARATOR) || entry.submenu) return false;
        // The window procedure may change or destroy menus while it handles this, so the entry
        // must not be used afterwards.
        SendMessageW(window, source.message, MAKEWPARAM(commandId, 0), 0);
        return true;
    }
    return false;
}

// Lists one level, with submenus given as handles. An unknown menu and an empty one both give an
// empty list; menuExists tells them apart.
std::vector<MenuEntry> menuEntries(HMENU menu) {
    std::vector<MenuEntry> entries;
    if (const Menu* found = find_menu(menu))
        for (const Entry& entry : found->entries)
            entries.push_back({entry.type, entry.state, entry.id, entry.submenu, entry.text});
    return entries;
}

bool menuExists(HMENU menu) { return find_menu(menu) != nullptr; }

HMENU menuBarOf(HWND window) {
    const detail::Window* w = detail::find_window(window);
    return w ? w->menuBar : nullptr;
}

unsigned menuBarDrawCount(HWND window) {
    const detail::Window* w = detail::find_window(window);
    // An unknown window gives 0, just like one whose menu bar was never drawn.
    return w ? w->menuBarDraws : 0;
}

// Plans for the same call are used in the order they were added; a count of 0 fails the next such
// call.
void failMenuCall(MenuCall call, unsigned successesFirst) { injections().push_back({call, successesFirst}); }

}  // namespace win32::testing
