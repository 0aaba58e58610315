#pragma once

#include "engine/base/Vector.h"
#include "engine/core/MenuItem.h"

namespace engine {

// An item that steps through its sub-items: it shows the selected one, and
// each activation selects the next (after the last, the first) before the
// toggle's own activation runs.
class MenuItemToggle : public MenuItem {
public:
    // A toggle with no sub-items yet.
    static MenuItemToggle* create();
    bool init() override;

    void addSubItem(MenuItem* item);
    const Vector<MenuItem*>& getSubItems() const { return _subItems; }
    // An index beyond the sub-items changes nothing.
    void setSelectedIndex(unsigned int index);
    unsigned int getSelectedIndex() const { return _selectedIndex; }
    // Null when there are no sub-items.
    MenuItem* getSelectedItem() const;

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

private:
    Vector<MenuItem*> _subItems;
    unsigned int _selectedIndex = 0;
    MenuItem* _shown = nullptr;
};

}  // namespace engine
