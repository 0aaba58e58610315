// The hand-written functions of the menu classes: tap handlers and the
// creators that take lists. None is written yet; the registrations hold their place.
#include "manual/binding_kit.h"
#include "manual/engine/core_class_extensions.h"

void register_menu_item_extensions(lua_State* L) { binding::extend_class(L, "cc.MenuItem", {}); }
void register_menu_item_image_extensions(lua_State* L) { binding::extend_class(L, "cc.MenuItemImage", {}); }
void register_menu_item_label_extensions(lua_State* L) { binding::extend_class(L, "cc.MenuItemLabel", {}); }
void register_menu_item_font_extensions(lua_State* L) { binding::extend_class(L, "cc.MenuItemFont", {}); }
void register_menu_item_sprite_extensions(lua_State* L) { binding::extend_class(L, "cc.MenuItemSprite", {}); }
void register_menu_item_toggle_extensions(lua_State* L) { binding::extend_class(L, "cc.MenuItemToggle", {}); }
void register_menu_extensions(lua_State* L) { binding::extend_class(L, "cc.Menu", {}); }
