/*
 * Exposes menus and their items to scripts. Selection, activation and enabling sit in cc.MenuItem,
 * and the item kinds build on it in two chains: font on label, and image on sprite, while toggle
 * derives from it directly. The menu itself is a cc.Layer, built from an array of items, and has
 * its own enabled flag calls.
 */
#include "engine/core/Menu.h"
#include "engine/core/MenuItem.h"
#include "engine/core/MenuItemFont.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/MenuItemLabel.h"
#include "engine/core/MenuItemSprite.h"
#include "engine/core/MenuItemToggle.h"
#include "platform/bindings/core/core_classes.h"

namespace bindings::core {

using namespace engine;

// MenuItem::create is overloaded, so its address is ambiguous until the cast names one form. The
// form chosen takes no arguments, so a script makes the item without passing a callback.
const Class menu_item_class = declare<MenuItem>("cc.MenuItem", "cc.Node", {
    function<overload<MenuItem* (*)()>(&MenuItem::create)>("create"),
    method<&MenuItem::activate>("activate"),
    method<&MenuItem::selected>("selected"),
    method<&MenuItem::unselected>("unselected"),
    method<&MenuItem::isSelected>("isSelected"),
    method<&MenuItem::setEnabled>("setEnabled"),
    method<&MenuItem::isEnabled>("isEnabled"),
});
const Class menu_item_label_class = declare<MenuItemLabel>("cc.MenuItemLabel", "cc.MenuItem", {
    method<&MenuItemLabel::getLabel>("getLabel"),
    method<&MenuItemLabel::setLabel>("setLabel"),
});
// The font size calls are static, so scripts make them on cc.MenuItemFont itself and the size is
// not tied to one item; getString does need an item.
const Class menu_item_font_class = declare<MenuItemFont>("cc.MenuItemFont", "cc.MenuItemLabel", {
    function<&MenuItemFont::setFontSize>("setFontSize"),
    function<&MenuItemFont::getFontSize>("getFontSize"),
    method<&MenuItemFont::getString>("getString"),
});
const Class menu_item_sprite_class = declare<MenuItemSprite>("cc.MenuItemSprite", "cc.MenuItem", {
    method<&MenuItemSprite::getNormalImage>("getNormalImage"),
    method<&MenuItemSprite::getSelectedImage>("getSelectedImage"),
    method<&MenuItemSprite::getDisabledImage>("getDisabledImage"),
});
// Adds nothing to cc.MenuItemSprite, whose three image getters also serve this class.
const Class menu_item_image_class = declare<MenuItemImage>("cc.MenuItemImage", "cc.MenuItemSprite", {});
const Class menu_item_toggle_class = declare<MenuItemToggle>("cc.MenuItemToggle", "cc.MenuItem", {
    method<&MenuItemToggle::addSubItem>("addSubItem"),
    method<&MenuItemToggle::getSelectedIndex>("getSelectedIndex"),
    method<&MenuItemToggle::setSelectedIndex>("setSelectedIndex"),
    method<&MenuItemToggle::getSelectedItem>("getSelectedItem"),
});
const Class menu_class = declare<Menu>("cc.Menu", "cc.Layer", {
    function<&Menu::createWithArray>("createWithArray"),
    method<&Menu::setEnabled>("setEnabled"),
    method<&Menu::isEnabled>("isEnabled"),
});

}  // namespace bindings::core
