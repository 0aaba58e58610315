/*
 * Drives PlayerMenuServiceWin on a real engine window and compares two views of the result: the
 * items the service hands back and the entries that the Win32 menu then holds. The fixture counts
 * the system menu's own entries before it makes the service, so later reads can tell the added
 * entries from those. Command ids are reset before the fixture makes its service, which lets a
 * test name an exact id. Failures of Win32 calls are scripted with failMenuCall just ahead of the
 * call they should hit. The last test leaves the fixture aside and reaches a menu service through
 * PlayerWin.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host_test_support.h"
#include "player/PlayerMenuItem.h"
#include "player/PlayerMenuServiceWin.h"
#include "player/PlayerProtocol.h"
#include "player/PlayerWin.h"
#include "win32/testing/window_testing.h"

namespace {

using player::PlayerMenuItem;
using win32::testing::MenuCall;
using win32::testing::MenuEntry;

class MenuService : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes gtest skip the test body, so no test goes on with a null
        // window handle.
        ASSERT_TRUE(window.ready());
        // Without this the first id of a test would depend on how many items earlier tests in the
        // same process had made.
        player::PlayerMenuServiceWin::resetCommandIds();
        // FALSE asks for the window's own copy of the system menu; TRUE would put the default menu
        // back instead.
        systemMenu = GetSystemMenu(window.handle(), FALSE);
        // Has to be counted before the first item is added, since topEntries takes everything
        // beyond this number for the service's.
        systemEntries = win32::testing::menuEntries(systemMenu).size();
        menus = std::make_unique<player::PlayerMenuServiceWin>(window.handle());
    }
    // The service goes while the pool still holds the new items.
    void TearDown() override { dropService(); }
    // Kept apart from TearDown because one test drops the service midway. The second call from
    // TearDown then finds whatever service is held at that time, and resetting an empty pointer
    // does nothing.
    void dropService() {
        menus.reset();
        engine::PoolManager::getInstance()->getCurrentPool()->clear();
    }

    // The service's own entries of the window's system menu, in order.
    std::vector<MenuEntry> topEntries() const {
        // Drops the last systemEntries entries, which works because the service puts its own in
        // front. With 5 system entries and 2 items, 7 are read and the first 2 kept. The menu must
        // hold at least systemEntries entries, since the difference is unsigned.
        std::vector<MenuEntry> entries = win32::testing::menuEntries(systemMenu);
        entries.resize(entries.size() - systemEntries);
        return entries;
    }
    static std::vector<std::string> idsOf(const std::vector<PlayerMenuItem*>& items) {
        std::vector<std::string> ids;
        for (PlayerMenuItem* item : items) ids.push_back(item ? item->getMenuId() : "(null)");
        return ids;
    }
    UINT commandOf(const std::string& menuId) const {
        // Tries the ids one by one, as an item is found by id but not asked for it here. Numbering
        // restarts at 4097 for each test, so its few items fall well inside this range. The result
        // is 0 if no item has the menu id.
        for (UINT id = 4097; id < 4200; ++id)
            if (PlayerMenuItem* item = menus->findItemByCommandId(static_cast<std::uint16_t>(id)))
                if (item->getMenuId() == menuId) return id;
        return 0;
    }

    // Declared first and therefore destroyed last, after the service that was given its handle.
    host_test::TestWindow window;
    HMENU systemMenu = nullptr;
    std::size_t systemEntries = 0;
    std::unique_ptr<player::PlayerMenuServiceWin> menus;
};

TEST_F(MenuService, AppendedItemsComeBeforeTheSystemEntriesInOrder) {
    // The second title differs from its id, so the entry text shows that the title is what reaches
    // the menu.
    PlayerMenuItem* file = menus->appendItem("FILE", "File");
    PlayerMenuItem* view = menus->appendItem("VIEW", "Vue");
    ASSERT_NE(nullptr, file);
    ASSERT_NE(nullptr, view);
    EXPECT_EQ(0, file->getOrder());
    EXPECT_EQ(1, view->getOrder());
    const std::vector<MenuEntry> entries = topEntries();
    ASSERT_EQ(2u, entries.size());
    EXPECT_EQ(L"File", entries[0].text);
    EXPECT_EQ(L"Vue", entries[1].text);
    // Growth by exactly two means that the system entries are still there behind the new ones.
    EXPECT_EQ(systemEntries + 2, win32::testing::menuEntries(systemMenu).size());
}

TEST_F(MenuService, OrdersAreClampedAndSiblingsRenumbered) {
    // B at 9999 is clamped to 0 in the empty menu. A at -5 is clamped to 0 and pushes B to 1. D at
    // 99 becomes 2, and C at 2 takes that place and pushes D to 3.
    const struct {
        const char* menuId;
        int order;
    } inserts[] = {{"B", 9999}, {"A", -5}, {"D", 99}, {"C", 2}};
    std::vector<PlayerMenuItem*> items;
    for (const auto& insert : inserts) items.push_back(menus->insertItem(insert.menuId, insert.menuId, "", insert.order));
    const std::vector<MenuEntry> entries = topEntries();
    std::vector<std::wstring> texts;
    for (const MenuEntry& entry : entries) texts.push_back(entry.text);
    EXPECT_EQ((std::vector<std::wstring>{L"A", L"B", L"C", L"D"}), texts);
    // The items are in order of insertion, B, A, D, C, so the expected numbers are not ascending.
    EXPECT_EQ(1, items[0]->getOrder());
    EXPECT_EQ(0, items[1]->getOrder());
    EXPECT_EQ(3, items[2]->getOrder());
    EXPECT_EQ(2, items[3]->getOrder());
}

TEST_F(MenuService, CommandIdsCountFrom4097AndAreNeverReused) {
    PlayerMenuItem* first = menus->appendItem("FIRST", "First");
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(first, menus->findItemByCommandId(4097));
    EXPECT_EQ(4097u, topEntries()[0].id);
    EXPECT_TRUE(menus->deleteItem("FIRST"));
    EXPECT_EQ(nullptr, menus->findItemByCommandId(4097));

    // The deleted item gave up 4097, yet the next one gets 4098, so an id remembered from a
    // deleted item cannot select a newer one.
    PlayerMenuItem* second = menus->appendItem("SECOND", "Second");
    EXPECT_EQ(second, menus->findItemByCommandId(4098));
    EXPECT_EQ(4098u, topEntries()[0].id);
    EXPECT_EQ(nullptr, menus->findItemByCommandId(32778)) << "the About command belongs to no item";
}

TEST_F(MenuService, SeparatorsAndTitleChanges) {
    PlayerMenuItem* line = menus->appendItem("SEP", "-");
    PlayerMenuItem* text = menus->appendItem("TEXT", "Text");
    EXPECT_EQ(static_cast<UINT>(MFT_SEPARATOR), topEntries()[0].type);
    EXPECT_EQ(static_cast<UINT>(MFT_STRING), topEntries()[1].type);

    // C3 A9 is the UTF-8 form of U+00E9: the menu holds one wide character, while getTitle gives
    // back the bytes as passed. The percent sign must come through as plain text.
    text->changeTitle("Zoom Out (50%) \xC3\xA9");
    EXPECT_EQ(L"Zoom Out (50%) \u00E9", topEntries()[1].text);
    EXPECT_EQ("Zoom Out (50%) \xC3\xA9", text->getTitle());
    // An empty title is refused and the former one stays.
    text->changeTitle("");
    EXPECT_EQ("Zoom Out (50%) \xC3\xA9", text->getTitle());
    // A lone dash turns an existing text entry into a separator, just as it does at creation.
    text->changeTitle("-");
    EXPECT_EQ(static_cast<UINT>(MFT_SEPARATOR), topEntries()[1].type);
    EXPECT_EQ("-", text->getTitle());
    EXPECT_EQ("-", line->getTitle());
}

TEST_F(MenuService, AChildGivesItsParentASubmenuForGood) {
    PlayerMenuItem* view = menus->appendItem("VIEW", "View");
    EXPECT_FALSE(view->isGroup());
    // The first child lands at 0 despite the 9999, and the second, inserted at 0, goes ahead of
    // it.
    PlayerMenuItem* zoom = menus->insertItem("ZOOM", "Zoom", "VIEW", 9999);
    PlayerMenuItem* size = menus->insertItem("SIZE", "Size", "VIEW", 0);
    ASSERT_NE(nullptr, zoom);
    ASSERT_NE(nullptr, size);
    EXPECT_TRUE(view->isGroup());
    // The handle is taken once and read again after both children are deleted, which shows that
    // the emptied submenu still exists.
    const HMENU submenu = topEntries()[0].submenu;
    ASSERT_NE(nullptr, submenu);
    const std::vector<MenuEntry> children = win32::testing::menuEntries(submenu);
    ASSERT_EQ(2u, children.size());
    EXPECT_EQ(L"Size", children[0].text);
    EXPECT_EQ(L"Zoom", children[1].text);

    EXPECT_TRUE(menus->deleteItem("ZOOM"));
    EXPECT_TRUE(menus->deleteItem("SIZE"));
    EXPECT_TRUE(view->isGroup());
    EXPECT_TRUE(win32::testing::menuEntries(submenu).empty());
}

TEST_F(MenuService, RefusedInsertions) {
    PlayerMenuItem* file = menus->appendItem("FILE", "File");
    const struct {
        const char* label;
        const char* menuId;
        const char* title;
    } refused[] = {{"empty id", "", "Title"}, {"empty title", "X", ""}, {"id already present", "FILE", "Other"}};
    // A null result is not enough: the checks below also make sure that the duplicate id neither
    // renamed the existing item nor added an entry.
    for (const auto& c : refused) EXPECT_EQ(nullptr, menus->appendItem(c.menuId, c.title)) << c.label;
    EXPECT_EQ("File", file->getTitle());
    EXPECT_EQ(1u, topEntries().size());

    PlayerMenuItem* orphan = menus->insertItem("ORPHAN", "Orphan", "NO_SUCH_PARENT", 0);
    ASSERT_NE(nullptr, orphan);
    EXPECT_EQ(L"Orphan", topEntries()[0].text) << "an unknown parent means the top level";
}

TEST_F(MenuService, DeletingASubtreeLeavesNoTrace) {
    menus->appendItem("VIEW", "View");
    menus->insertItem("SIZES", "Sizes", "VIEW", 9999);
    menus->insertItem("SMALL", "Small", "SIZES", 9999);
    menus->insertItem("LARGE", "Large", "SIZES", 9999);
    PlayerMenuItem* help = menus->appendItem("HELP", "Help");
    // Must be looked up before the deletion, because commandOf finds an item only while the
    // service still knows it.
    const UINT small = commandOf("SMALL");
    // The insertions above may have redrawn the bar too, so only the difference counts: 4, the
    // same as the number of items removed, VIEW, SIZES, SMALL and LARGE.
    const unsigned drawsBefore = win32::testing::menuBarDrawCount(window.handle());

    EXPECT_TRUE(menus->deleteItem("VIEW"));
    EXPECT_EQ(4u, win32::testing::menuBarDrawCount(window.handle()) - drawsBefore);
    for (const char* menuId : {"VIEW", "SIZES", "SMALL", "LARGE"}) EXPECT_EQ(nullptr, menus->findItem(menuId)) << menuId;
    EXPECT_EQ(nullptr, menus->findItemByCommandId(static_cast<std::uint16_t>(small)));
    ASSERT_EQ(1u, topEntries().size());
    EXPECT_EQ(L"Help", topEntries()[0].text);
    // HELP stood at 1 behind VIEW and moves up to 0.
    EXPECT_EQ(0, help->getOrder());
    EXPECT_FALSE(menus->deleteItem("VIEW"));
}

TEST_F(MenuService, GreyingAndChecking) {
    PlayerMenuItem* top = menus->appendItem("TOP", "Top");
    PlayerMenuItem* child = menus->insertItem("CHILD", "Child", "TOP", 0);
    child->changeChecked(true);
    EXPECT_TRUE(child->isChecked());
    const HMENU submenu = topEntries()[0].submenu;
    EXPECT_EQ(static_cast<UINT>(MFS_CHECKED), win32::testing::menuEntries(submenu)[0].state);
    child->changeEnabled(false);
    EXPECT_EQ(static_cast<UINT>(MFS_GRAYED), win32::testing::menuEntries(submenu)[0].state)
        << "the whole state is written, without the checked bit";
    EXPECT_FALSE(child->isEnabled());

    // An inactive bar greys the top entry without touching the item's own enabled flag. The two
    // are combined when the state is written, so the entry clears to 0 only once the bar is active
    // again and the item is enabled.
    menus->setMenuBarActive(false);
    EXPECT_EQ(static_cast<UINT>(MFS_GRAYED), topEntries()[0].state);
    top->changeEnabled(true);
    EXPECT_TRUE(top->isEnabled());
    EXPECT_EQ(static_cast<UINT>(MFS_GRAYED), topEntries()[0].state) << "the inactive bar keeps it grey";
    menus->setMenuBarActive(true);
    EXPECT_EQ(0u, topEntries()[0].state);
}

TEST_F(MenuService, AFailedWin32CallKeepsTheOldValue) {
    PlayerMenuItem* item = menus->appendItem("ITEM", "Item");
    // Each row pairs a change with a test that the old value is still reported.
    const struct {
        const char* label;
        std::function<void()> change;
        std::function<bool()> unchanged;
    } cases[] = {
        {"title", [&] { item->changeTitle("New"); }, [&] { return item->getTitle() == "Item"; }},
        {"checked", [&] { item->changeChecked(true); }, [&] { return !item->isChecked(); }},
        {"enabled", [&] { item->changeEnabled(false); }, [&] { return item->isEnabled(); }},
    };
    for (const auto& c : cases) {
        // Armed anew for each row, directly before the change that has to fail.
        win32::testing::failMenuCall(MenuCall::SetMenuItemInfo);
        c.change();
        EXPECT_TRUE(c.unchanged()) << c.label;
    }
    EXPECT_EQ(L"Item", topEntries()[0].text);

    win32::testing::failMenuCall(MenuCall::InsertMenuItem);
    EXPECT_EQ(nullptr, menus->appendItem("LOST", "Lost"));
    EXPECT_EQ(nullptr, menus->findItem("LOST"));
    EXPECT_EQ(1u, topEntries().size());

    // Here the child is refused, but its parent has already become a group and remains one.
    win32::testing::failMenuCall(MenuCall::SetMenuItemInfo);
    EXPECT_EQ(nullptr, menus->insertItem("CHILD", "Child", "ITEM", 0)) << "the submenu could not be attached";
    EXPECT_TRUE(item->isGroup());

    // When the entry cannot be removed, the item stays findable as well, so service and menu still
    // agree.
    win32::testing::failMenuCall(MenuCall::DeleteMenu);
    EXPECT_FALSE(menus->deleteItem("ITEM"));
    EXPECT_EQ(item, menus->findItem("ITEM"));
    EXPECT_EQ(1u, topEntries().size());
}

TEST_F(MenuService, AWindowWithoutASystemMenuGetsAMenuBar) {
    // The fixture's service was made with a system menu at hand, so it has to go before one is
    // made without.
    dropService();
    win32::testing::failMenuCall(MenuCall::GetSystemMenu);
    menus = std::make_unique<player::PlayerMenuServiceWin>(window.handle());
    ASSERT_NE(nullptr, menus->appendItem("FILE", "File"));
    // Read from the bar itself, since topEntries looks only at the system menu. There are no
    // system entries to subtract here.
    const HMENU bar = win32::testing::menuBarOf(window.handle());
    ASSERT_NE(nullptr, bar);
    const std::vector<MenuEntry> entries = win32::testing::menuEntries(bar);
    ASSERT_EQ(1u, entries.size());
    EXPECT_EQ(L"File", entries[0].text);
}

TEST(PlayerServices, TheHolderIsTheInstanceWithAMenuServiceOnTheWindow) {
    host_test::TestWindow window;
    ASSERT_TRUE(window.ready());
    // Holds only if no earlier test left an instance behind, so a test that creates the holder
    // must also destroy it.
    EXPECT_EQ(nullptr, player::PlayerProtocol::getInstance());
    player::PlayerWin* holder = player::PlayerWin::createForWindow(window.handle());
    EXPECT_EQ(holder, player::PlayerProtocol::getInstance());
    EXPECT_EQ(1u, holder->getReferenceCount());
    ASSERT_NE(nullptr, holder->getMenuBarService());
    EXPECT_NE(nullptr, holder->getMenuBarService()->appendItem("FILE", "File"));
    player::PlayerProtocol::destroyInstance();
    EXPECT_EQ(nullptr, player::PlayerProtocol::getInstance());
}

}  // namespace
