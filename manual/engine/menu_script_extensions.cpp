// The hand-written functions of the menu classes: tap handlers, the item
// creators that take files, nodes or any number of items, and the menu's
// creator and layouts from counts.
#include <climits>
#include <string>

#include "engine/core/Menu.h"
#include "engine/core/MenuItemFont.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/MenuItemLabel.h"
#include "engine/core/MenuItemSprite.h"
#include "engine/core/MenuItemToggle.h"
#include "manual/binding_kit.h"
#include "manual/conversions.h"
#include "manual/engine/core_class_extensions.h"
#include "manual/engine/self_handler_functions.h"

using binding::bound;
using binding::Checks;
using engine::Menu;
using engine::MenuItem;
using engine::Node;
using engine::ScriptHandlerMgr;

namespace {

// The texts that name the function without a class, or the binding: the
// name passed with them is the whole text before the counts.
constexpr char kNamedCountText[] = "%s wrong number of arguments: %d, was expecting %d\n";
// The name handed over with this text already holds the words about the wrong number. Called with
// no counts, alignItemsInRows reports "'alignItemsInRows' has wrong number of arguments in
// tolua_engine_Menu_alignItemsInRows: 0, was expecting 1".
constexpr char kAlignCountText[] = "%s: %d, was expecting %d\n";

// Both records carry the same handler kind. They must agree, since clearing has to reach the
// handler that registering stored.
constexpr SelfHandlerFunction kRegisterTapHandler{"cc.MenuItem", "cc.MenuItem:registerScriptTapHandler",
                                                  ScriptHandlerMgr::HandlerType::MENU_ITEM_TAP};
constexpr SelfHandlerFunction kUnregisterTapHandler{"cc.MenuItem", "cc.MenuItem:unregisterScriptTapHandler",
                                                    ScriptHandlerMgr::HandlerType::MENU_ITEM_TAP};

// The text is returned as a string of its own, so it does not depend on the Lua value staying on
// the stack while the creator runs.
std::string text_at(lua_State* L, int index) { return read_text_or_empty(L, index, ""); }

// Script arguments start at position 2, because the class table is at 1. The last branch relies on
// count_of letting through no count but 0, 2 and 3.
int create_menu_item_image(lua_State* L, Checks& check) {
    const int argc = check.count_of("cc.MenuItemImage:create", {0, 2, 3}, 0);
    engine::MenuItemImage* item = nullptr;
    if (argc == 0)
        item = engine::MenuItemImage::create();
    else if (argc == 2)
        item = engine::MenuItemImage::create(text_at(L, 2), text_at(L, 3));
    else
        item = engine::MenuItemImage::create(text_at(L, 2), text_at(L, 3), text_at(L, 4));
    push_object(L, "cc.MenuItemImage", item);
    return 1;
}

// An object of another class reads as null, which the engine answers with no item.
Node* node_at(lua_State* L, int index) {
    Node* node = nullptr;
    read_object(L, index, "cc.Node", &node);
    return node;
}

// The node is passed on without a test here; rejecting a null one is left to the engine's creator.
int create_menu_item_label(lua_State* L, Checks& check) {
    check.count("cc.MenuItemLabel:create", 1);
    push_object(L, "cc.MenuItemLabel", engine::MenuItemLabel::create(node_at(L, 2)));
    return 1;
}

int create_menu_item_font(lua_State* L, Checks& check) {
    check.count("cc.MenuItemFont:create", 1);
    push_object(L, "cc.MenuItemFont", engine::MenuItemFont::create(text_at(L, 2)));
    return 1;
}

// With two arguments position 4 is not read and the disabled node is null. With three, an object
// of another class there gives the same null, so the item is created as if the third had been left
// out.
int create_menu_item_sprite(lua_State* L, Checks& check) {
    const int argc = check.count_of("cc.MenuItemSprite:create", {2, 3}, 3);
    Node* disabled = argc == 3 ? node_at(L, 4) : nullptr;
    push_object(L, "cc.MenuItemSprite", engine::MenuItemSprite::create(node_at(L, 2), node_at(L, 3), disabled));
    return 1;
}

// At least one item is required, with no practical upper limit. Items are added in argument order,
// so in create(a, b) item a gets index 0 and b gets index 1.
int create_menu_item_toggle(lua_State* L, Checks& check) {
    const int argc = check.count_between("cc.MenuItemToggle:create", 1, INT_MAX, 1);
    engine::MenuItemToggle* toggle = engine::MenuItemToggle::create();
    // Without a toggle there is nothing to add items to, so the script gets no result.
    if (!toggle) return 0;
    engine::Vector<MenuItem*> items;
    read_args_as_object_vector(L, argc, "cc.MenuItem", &items);
    for (MenuItem* item : items) toggle->addSubItem(item);
    // Selection comes last because index 0 refers to the first sub-item, which has to be in the
    // toggle by then.
    toggle->setSelectedIndex(0);
    push_object(L, "cc.MenuItemToggle", toggle);
    return 1;
}

// Takes any number of items, none included. A negative count means that not even the class at
// position 1 was passed, as in a call written cc.Menu.create().
int create_menu(lua_State* L, Checks& check) {
    const int argc = check.argc();
    if (argc < 0) check.wrong_count("create", 0, kNamedCountText);
    Menu* menu = nullptr;
    // Without items the engine's plain creator is used and no vector is built; otherwise the items
    // are gathered first and handed over together, in one call.
    if (argc == 0) {
        menu = Menu::create();
    } else {
        engine::Vector<MenuItem*> items;
        read_args_as_object_vector(L, argc, "cc.MenuItem", &items);
        menu = Menu::createWithArray(items);
    }
    push_object(L, "cc.Menu", menu);
    return 1;
}

// The body of both layouts; the member function to run is a template argument, so the two differ
// only in that and in their texts. Self is checked before the count, so a wrong object is reported
// first.
template <void (Menu::*align)(const engine::ValueVector&)>
int align_items(lua_State* L, const Checks& check, const char* selfName, const char* countName) {
    Menu* menu = check.self<Menu>("cc.Menu", selfName);
    const int argc = check.count_between(countName, 1, INT_MAX, 1, kAlignCountText);
    engine::ValueVector counts;
    // The menu is laid out only when all the arguments were read; otherwise its items stay where
    // they are. A call with (2, 3) passes the list 2, 3 in that order. Nothing is returned either
    // way, so these calls do not chain.
    if (read_args_as_value_vector(L, argc, &counts)) (menu->*align)(counts);
    return 0;
}

int alignItemsInRows(lua_State* L, Checks& check) {
    return align_items<&Menu::alignItemsInRowsWithArray>(
        L, check, "cc.Menu:alignItemsInRows",
        "'alignItemsInRows' has wrong number of arguments in tolua_engine_Menu_alignItemsInRows");
}

int alignItemsInColumns(lua_State* L, Checks& check) {
    return align_items<&Menu::alignItemsInColumnsWithArray>(
        L, check, "cc.Menu:alignItemsInColumns",
        "'alignItemsInColumns' has wrong number of arguments in tolua_engine_Menu_alignItemsInColumns");
}

}  // namespace

// Lua can call only functions that take the state alone; bound wraps each of these and supplies
// the Checks argument. The two handler entries are instances of shared templates that get their
// class, name and kind from the records above.
void register_menu_item_extensions(lua_State* L) {
    binding::extend_class(L, "cc.MenuItem", {
        {"registerScriptTapHandler", bound<register_self_handler<MenuItem, kRegisterTapHandler>>},
        {"unregisterScriptTapHandler", bound<clear_self_handler<MenuItem, kUnregisterTapHandler>>},
    });
}
void register_menu_item_image_extensions(lua_State* L) {
    binding::extend_class(L, "cc.MenuItemImage", {{"create", bound<create_menu_item_image>}});
}
void register_menu_item_label_extensions(lua_State* L) {
    binding::extend_class(L, "cc.MenuItemLabel", {{"create", bound<create_menu_item_label>}});
}
void register_menu_item_font_extensions(lua_State* L) {
    binding::extend_class(L, "cc.MenuItemFont", {{"create", bound<create_menu_item_font>}});
}
void register_menu_item_sprite_extensions(lua_State* L) {
    binding::extend_class(L, "cc.MenuItemSprite", {{"create", bound<create_menu_item_sprite>}});
}
void register_menu_item_toggle_extensions(lua_State* L) {
    binding::extend_class(L, "cc.MenuItemToggle", {{"create", bound<create_menu_item_toggle>}});
}
// The layouts take self at position 1 while create takes the class there, so the counts in both
// leave position 1 out.
void register_menu_extensions(lua_State* L) {
    binding::extend_class(L, "cc.Menu", {
        {"create", bound<create_menu>},
        {"alignItemsInRows", bound<alignItemsInRows>},
        {"alignItemsInColumns", bound<alignItemsInColumns>},
    });
}
