/*
 * Builds, changes, attaches and destroys menus, and checks the commands they send and the failures
 * that tests inject. item() fills the structure that both inserting and changing take, and
 * menuEntries or ids read a menu back for comparison. Menus form a tree: a command id is also
 * searched for in submenus, and destroying a menu or deleting an entry takes the submenus below
 * along. The window owns its menu bar, which disappears with it.
 */
#include <functional>
#include <string>
#include <vector>

#include "window_fixture.h"

namespace {

using win32::testing::MenuCall;
using win32::testing::menuEntries;
using win32::testing::MenuEntry;

// The mask decides which fields the call looks at, so the others can keep their defaults: with
// MIIM_STATE alone, the id 0 and the null text change nothing. The cast is needed because
// dwTypeData is also used for reading text back and so isn't const; setting an entry only reads
// it.
MENUITEMINFOW item(UINT mask, UINT id, const wchar_t* text, UINT type = MFT_STRING, UINT state = 0,
                   HMENU submenu = nullptr) {
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = mask;
    info.fType = type;
    info.fState = state;
    info.wID = id;
    info.hSubMenu = submenu;
    info.dwTypeData = const_cast<LPWSTR>(text);
    return info;
}

// Names all the fields that item() fills except the submenu; entries that open one add
// MIIM_SUBMENU.
const UINT kFull = MIIM_STATE | MIIM_ID | MIIM_STRING | MIIM_FTYPE;

std::vector<UINT> ids(HMENU menu) {
    std::vector<UINT> result;
    for (const MenuEntry& entry : menuEntries(menu)) result.push_back(entry.id);
    return result;
}

TEST_F(WindowTest, TheSystemMenuHasTheStandardEntriesAndRevertsToThem) {
    // With FALSE the window hands out the same menu each time, so changes to it last. With TRUE it
    // destroys that menu and returns null, and the next request gets a new one.
    HMENU system = GetSystemMenu(window, FALSE);
    ASSERT_NE(nullptr, system);
    EXPECT_EQ(system, GetSystemMenu(window, FALSE));
    // The 0 is the id of the separator at index 5.
    EXPECT_EQ((std::vector<UINT>{SC_RESTORE, SC_MOVE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE, 0, SC_CLOSE}), ids(system));
    EXPECT_EQ(static_cast<UINT>(MFT_SEPARATOR), menuEntries(system)[5].type);

    const MENUITEMINFOW mine = item(kFull, 4097, L"Mine");
    ASSERT_TRUE(InsertMenuItemW(system, 0, TRUE, &mine));
    EXPECT_EQ(nullptr, GetSystemMenu(window, TRUE));
    EXPECT_FALSE(win32::testing::menuExists(system));
    // The added entry had made eight, so seven shows that it is gone.
    EXPECT_EQ(7u, menuEntries(GetSystemMenu(window, FALSE)).size());
}

TEST_F(WindowTest, EntriesGoInByPositionOrBeforeACommand) {
    HMENU menu = CreateMenu();
    // The menu grows as 1; 2 1; 2 1 3; 2 1 3 4; 2 1 5 3 4. A position beyond the end, such as 99
    // or 0xFFFFFFFF, appends.
    const std::vector<std::pair<UINT, UINT>> insertions = {
        {0, 1}, {0, 2}, {99, 3}, {0xFFFFFFFF, 4}, {2, 5}};  // position, id
    for (const auto& [position, id] : insertions) {
        const MENUITEMINFOW info = item(kFull, id, L"x");
        ASSERT_TRUE(InsertMenuItemW(menu, position, TRUE, &info));
    }
    EXPECT_EQ((std::vector<UINT>{2, 1, 5, 3, 4}), ids(menu));
    const MENUITEMINFOW before5 = item(kFull, 6, L"x");
    // FALSE makes the 5 a command id, so the new entry goes before entry 5, which is at index 2.
    ASSERT_TRUE(InsertMenuItemW(menu, 5, FALSE, &before5));
    EXPECT_EQ((std::vector<UINT>{2, 1, 6, 5, 3, 4}), ids(menu));
    SetLastError(0);
    // An unknown id fails, whereas a position that is too large appends.
    EXPECT_FALSE(InsertMenuItemW(menu, 77, FALSE, &before5));
    EXPECT_EQ(static_cast<DWORD>(ERROR_MENU_ITEM_NOT_FOUND), GetLastError());
}

TEST_F(WindowTest, ItemInfoChangesWhatItsMaskNamesInMenusAndTheirSubmenus) {
    HMENU bar = CreateMenu();
    HMENU sub = CreateMenu();
    const MENUITEMINFOW file = item(kFull, 10, L"File");
    const MENUITEMINFOW exit = item(kFull, 11, L"Exit", MFT_STRING, MFS_CHECKED);
    ASSERT_TRUE(InsertMenuItemW(bar, 0, TRUE, &file));
    ASSERT_TRUE(InsertMenuItemW(sub, 0, TRUE, &exit));
    const MENUITEMINFOW attach = item(MIIM_SUBMENU, 0, nullptr, 0, 0, sub);
    ASSERT_TRUE(SetMenuItemInfoW(bar, 10, FALSE, &attach));
    EXPECT_EQ(sub, menuEntries(bar)[0].submenu);
    EXPECT_EQ(L"File", menuEntries(bar)[0].text) << "only the submenu changed";

    // By command id, found in the submenu through the bar.
    const MENUITEMINFOW grey = item(MIIM_STATE, 0, nullptr, 0, MFS_GRAYED);
    ASSERT_TRUE(SetMenuItemInfoW(bar, 11, FALSE, &grey));
    const MENUITEMINFOW separator = item(MIIM_FTYPE | MIIM_STRING, 0, L"-", MFT_SEPARATOR);
    ASSERT_TRUE(SetMenuItemInfoW(sub, 0, TRUE, &separator));
    const MenuEntry changed = menuEntries(sub)[0];
    EXPECT_EQ(static_cast<UINT>(MFS_GRAYED), changed.state) << "the whole state is replaced";
    EXPECT_EQ(static_cast<UINT>(MFT_SEPARATOR), changed.type);
    // The mask had no MIIM_ID, so the 0 in the structure did not replace the id.
    EXPECT_EQ(11u, changed.id);

    SetLastError(0);
    EXPECT_FALSE(SetMenuItemInfoW(bar, 12, FALSE, &grey));
    EXPECT_EQ(static_cast<DWORD>(ERROR_MENU_ITEM_NOT_FOUND), GetLastError());
    // A menu may not open itself, directly or through its submenus.
    const MENUITEMINFOW loop = item(MIIM_SUBMENU, 0, nullptr, 0, 0, bar);
    // bar already holds sub, so this would close a circle, and a walk through the submenus would
    // find no end.
    EXPECT_FALSE(SetMenuItemInfoW(sub, 11, FALSE, &loop));
    MENUITEMINFOW badSize = grey;
    // The size field must match the structure, so a wrong one is refused before the entry is
    // touched.
    badSize.cbSize = 12;
    EXPECT_FALSE(SetMenuItemInfoW(bar, 10, FALSE, &badSize));
    EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_PARAMETER), GetLastError());
}

TEST_F(WindowTest, DeletingAnEntryWithASubmenuDestroysItAndDestroyingIsRecursive) {
    HMENU bar = CreateMenu();
    HMENU sub = CreateMenu();
    HMENU subsub = CreateMenu();
    // Builds bar, sub, subsub and a leaf, one below the other. A submenu may be attached while it
    // is empty and filled later.
    const MENUITEMINFOW top = item(kFull | MIIM_SUBMENU, 1, L"top", MFT_STRING, 0, sub);
    const MENUITEMINFOW middle = item(kFull | MIIM_SUBMENU, 2, L"middle", MFT_STRING, 0, subsub);
    const MENUITEMINFOW leaf = item(kFull, 3, L"leaf");
    ASSERT_TRUE(InsertMenuItemW(bar, 0, TRUE, &top));
    ASSERT_TRUE(InsertMenuItemW(sub, 0, TRUE, &middle));
    ASSERT_TRUE(InsertMenuItemW(subsub, 0, TRUE, &leaf));

    // Entry 3 is two levels below bar and is still found by its id.
    ASSERT_TRUE(DeleteMenu(bar, 3, MF_BYCOMMAND));
    EXPECT_TRUE(menuEntries(subsub).empty());
    // Entry 2 sits in sub and opens subsub, so deleting the entry destroys that menu.
    ASSERT_TRUE(DeleteMenu(bar, 2, MF_BYCOMMAND));
    EXPECT_FALSE(win32::testing::menuExists(subsub));
    SetLastError(0);
    EXPECT_FALSE(DestroyMenu(subsub));
    EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_MENU_HANDLE), GetLastError());

    // sub is empty after the deletion; a new submenu gives the destruction of bar two levels to go
    // through again.
    const MENUITEMINFOW again = item(kFull | MIIM_SUBMENU, 2, L"middle", MFT_STRING, 0, CreateMenu());
    ASSERT_TRUE(InsertMenuItemW(sub, 0, TRUE, &again));
    ASSERT_TRUE(DestroyMenu(bar));
    EXPECT_FALSE(win32::testing::menuExists(sub));
    EXPECT_FALSE(win32::testing::menuExists(again.hSubMenu));
    EXPECT_FALSE(DeleteMenu(bar, 0, MF_BYPOSITION));
}

TEST_F(WindowTest, TheMenuBarIsTheWindowsAndItsDrawsAreCounted) {
    HMENU bar = CreateMenu();
    ASSERT_TRUE(SetMenu(window, bar));
    EXPECT_EQ(bar, win32::testing::menuBarOf(window));
    EXPECT_TRUE(DrawMenuBar(window));
    EXPECT_TRUE(DrawMenuBar(window));
    EXPECT_EQ(2u, win32::testing::menuBarDrawCount(window));
    // A handle that is no menu is refused, and the window keeps the bar it had.
    EXPECT_FALSE(SetMenu(window, reinterpret_cast<HMENU>(static_cast<ULONG_PTR>(0x7))));
    EXPECT_EQ(bar, win32::testing::menuBarOf(window));
    destroyView();
    EXPECT_FALSE(win32::testing::menuExists(bar)) << "a window's menus go with it";
}

TEST_F(WindowTest, ChoosingAnEntrySendsItsCommand) {
    HMENU system = GetSystemMenu(window, FALSE);
    HMENU bar = CreateMenu();
    ASSERT_TRUE(SetMenu(window, bar));
    const MENUITEMINFOW inSystem = item(kFull, 4097, L"sys");
    const MENUITEMINFOW onBar = item(kFull, 4098, L"bar");
    const MENUITEMINFOW greyed = item(kFull, 4099, L"grey", MFT_STRING, MFS_GRAYED);
    ASSERT_TRUE(InsertMenuItemW(system, 0, TRUE, &inSystem));
    ASSERT_TRUE(InsertMenuItemW(bar, 0, TRUE, &onBar));
    ASSERT_TRUE(InsertMenuItemW(bar, 1, TRUE, &greyed));
    subclass();

    // An entry of the system menu sends WM_SYSCOMMAND and one of the bar WM_COMMAND. The greyed
    // entry and the unknown id return false and send nothing, so exactly two messages are
    // received.
    EXPECT_TRUE(win32::testing::chooseMenuCommand(window, 4097));
    EXPECT_TRUE(win32::testing::chooseMenuCommand(window, 4098));
    EXPECT_FALSE(win32::testing::chooseMenuCommand(window, 4099));
    EXPECT_FALSE(win32::testing::chooseMenuCommand(window, 5000));
    EXPECT_EQ((std::vector<Message>{{window, WM_SYSCOMMAND, 4097, 0}, {window, WM_COMMAND, 4098, 0}}), received());
}

TEST_F(WindowTest, InjectedFailuresFailOneCallAfterTheGivenSuccesses) {
    HMENU menu = CreateMenu();
    const MENUITEMINFOW entry = item(kFull, 1, L"x");
    ASSERT_TRUE(InsertMenuItemW(menu, 0, TRUE, &entry));
    ASSERT_TRUE(SetMenu(window, CreateMenu()));

    struct Case {
        MenuCall call;
        // Tells whether the call succeeded, so that functions returning handles and those
        // returning BOOL can go through the same loop.
        std::function<bool()> run;
    };
    // The cases share one menu and run in this order: SetMenu makes it the window's bar, the
    // InsertMenuItem case adds two entries and the DeleteMenu case takes two away.
    const Case cases[] = {
        {MenuCall::GetSystemMenu, [&] { return GetSystemMenu(window, FALSE) != nullptr; }},
        {MenuCall::CreateMenu, [&] { return CreateMenu() != nullptr; }},
        {MenuCall::SetMenu, [&] { return SetMenu(window, menu) != FALSE; }},
        {MenuCall::InsertMenuItem, [&] { return InsertMenuItemW(menu, 0, TRUE, &entry) != FALSE; }},
        {MenuCall::SetMenuItemInfo, [&] { return SetMenuItemInfoW(menu, 1, FALSE, &entry) != FALSE; }},
        {MenuCall::DrawMenuBar, [&] { return DrawMenuBar(window) != FALSE; }},
        {MenuCall::DeleteMenu, [&] {
             // Deleting from an empty menu would fail by itself and look like the injected
             // failure, so an entry is put back first.
             if (ids(menu).empty()) InsertMenuItemW(menu, 0, TRUE, &entry);
             return DeleteMenu(menu, 0, MF_BYPOSITION) != FALSE;
         }},
        {MenuCall::DestroyMenu, [&] { return DestroyMenu(CreateMenu()) != FALSE; }},
    };
    for (const Case& c : cases) {
        // The 1 is the number of calls that still succeed: the first run works, the second fails,
        // and the third works again because the failure is used up.
        win32::testing::failMenuCall(c.call, 1);
        EXPECT_TRUE(c.run()) << static_cast<int>(c.call);
        SetLastError(0);
        EXPECT_FALSE(c.run()) << static_cast<int>(c.call);
        EXPECT_EQ(static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY), GetLastError()) << static_cast<int>(c.call);
        EXPECT_TRUE(c.run()) << static_cast<int>(c.call);
    }
}

TEST_F(WindowTest, AFailedInsertOrChangeLeavesTheMenuAsItWas) {
    HMENU menu = CreateMenu();
    const MENUITEMINFOW entry = item(kFull, 1, L"before", MFT_STRING, MFS_CHECKED);
    ASSERT_TRUE(InsertMenuItemW(menu, 0, TRUE, &entry));
    // Without a count the very next call fails. Both failures can wait at once because each
    // belongs to its own function.
    win32::testing::failMenuCall(MenuCall::InsertMenuItem);
    win32::testing::failMenuCall(MenuCall::SetMenuItemInfo);
    const MENUITEMINFOW other = item(kFull, 2, L"after");
    EXPECT_FALSE(InsertMenuItemW(menu, 0, TRUE, &other));
    EXPECT_FALSE(SetMenuItemInfoW(menu, 1, FALSE, &other));
    // The refused structure differs in id, text and state, so one entry with the old text and
    // state shows that neither call did part of its work.
    const std::vector<MenuEntry> entries = menuEntries(menu);
    ASSERT_EQ(1u, entries.size());
    EXPECT_EQ(L"before", entries[0].text);
    EXPECT_EQ(static_cast<UINT>(MFS_CHECKED), entries[0].state);
}

}  // namespace
