#include "engine/core/Menu.h"
#include "engine/core/MenuItem.h"
#include "platform/bindings/core/core_classes.h"

namespace bindings::core {

using namespace engine;

const Class menu_item_class = declare<MenuItem>("cc.MenuItem", "cc.Node", {
    function<overload<MenuItem* (*)()>(&MenuItem::create)>("create"),
    method<&MenuItem::activate>("activate"),
    method<&MenuItem::selected>("selected"),
    method<&MenuItem::unselected>("unselected"),
    method<&MenuItem::isSelected>("isSelected"),
    method<&MenuItem::setEnabled>("setEnabled"),
    method<&MenuItem::isEnabled>("isEnabled"),
});
const Class menu_class = declare<Menu>("cc.Menu", "cc.Layer", {
    function<&Menu::createWithArray>("createWithArray"),
    method<&Menu::setEnabled>("setEnabled"),
    method<&Menu::isEnabled>("isEnabled"),
});

}  // namespace bindings::core
