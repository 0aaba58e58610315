#pragma once

#include <functional>

#include "engine/base/Vector.h"
#include "engine/ui/CheckBox.h"

namespace engine {
namespace ui {

class RadioButtonGroup;

// A check button that a click only selects; in a group, selecting one
// unselects the others.
class RadioButton : public AbstractCheckButton {
public:
    enum class EventType { SELECTED, UNSELECTED };
    using Callback = std::function<void(RadioButton*, EventType)>;

    static RadioButton* create();
    ~RadioButton() override;
    void addEventListener(const Callback& callback) { _callback = callback; }
    void setSelected(bool selected) override;
    RadioButtonGroup* getGroup() const { return _group; }

protected:
    void releaseUpEvent() override;

private:
    friend class RadioButtonGroup;
    Callback _callback;
    RadioButtonGroup* _group = nullptr;
};

// Radio buttons of which at most one is selected. The group does not hold
// its buttons: a button leaves it when it goes.
class RadioButtonGroup : public Widget {
public:
    enum class EventType { SELECT_CHANGED };
    using Callback = std::function<void(RadioButton*, int, EventType)>;

    static RadioButtonGroup* create();
    ~RadioButtonGroup() override;
    void addEventListener(const Callback& callback) { _callback = callback; }
    void addRadioButton(RadioButton* button);
    void removeRadioButton(RadioButton* button);
    ssize_t getNumberOfRadioButtons() const { return static_cast<ssize_t>(_buttons.size()); }
    RadioButton* getRadioButtonByIndex(int index) const;
    int getSelectedButtonIndex() const;
    void setSelectedButton(RadioButton* button);
    void setSelectedButton(int index) { setSelectedButton(getRadioButtonByIndex(index)); }

private:
    std::vector<RadioButton*> _buttons;
    RadioButton* _selected = nullptr;
    Callback _callback;
};

}  // namespace ui
}  // namespace engine
