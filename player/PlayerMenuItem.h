#pragma once

#include <string>

#include "engine/base/Ref.h"

namespace player {

// One entry of a menu service, known to its caller by its menu id; the title
// "-" makes it a separator.
class PlayerMenuItem : public engine::Ref {
public:
    ~PlayerMenuItem() override = default;

    // Each keeps the stored value when the platform refuses the change.
    virtual void changeTitle(const std::string& title) = 0;
    virtual void changeEnabled(bool enabled) = 0;
    virtual void changeChecked(bool checked) = 0;
    virtual void changeExtraText(const std::string& text) = 0;

    std::string getMenuId() const { return _menuId; }
    std::string getTitle() const { return _title; }
    std::string getExtraText() const { return _extraText; }
    // The index among its siblings.
    int getOrder() const { return _order; }
    // Set once the item holds a submenu.
    bool isGroup() const { return _isGroup; }
    bool isEnabled() const { return _isEnabled; }
    bool isChecked() const { return _isChecked; }

protected:
    PlayerMenuItem() = default;

    std::string _menuId;
    std::string _title;
    int _order = 0;
    bool _isGroup = false;
    bool _isEnabled = true;
    bool _isChecked = false;
    std::string _extraText;
};

}  // namespace player
