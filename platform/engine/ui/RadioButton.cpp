/*
 * Links buttons and groups by plain pointers in both directions, so each destructor clears the
 * other side's pointer. A click on a grouped button goes through the group's setSelectedButton,
 * the one place that records a new choice.
 */
#include "engine/ui/RadioButton.h"

#include <algorithm>

#include "engine/base/Create.h"

namespace engine {
namespace ui {

RadioButton* RadioButton::create() { return createAutoreleased<RadioButton>(); }

RadioButton::~RadioButton() {
    if (_group) _group->removeRadioButton(this);
}

void RadioButton::setSelected(bool selected) {
    // An unchanged state sends no event, so clicking a selected button again is silent.
    if (selected == _selected) return;
    _selected = selected;
    callHeld(_callback, this, selected ? EventType::SELECTED : EventType::UNSELECTED);
}

void RadioButton::releaseUpEvent() {
    retain();
    if (_group)
        _group->setSelectedButton(this);
    else
        setSelected(true);
    Widget::releaseUpEvent();
    release();
}

RadioButtonGroup* RadioButtonGroup::create() { return createAutoreleased<RadioButtonGroup>(); }

RadioButtonGroup::~RadioButtonGroup() {
    // Buttons may outlive the group, and would otherwise call into it when clicked or destroyed.
    for (RadioButton* button : _buttons) button->_group = nullptr;
}

void RadioButtonGroup::addRadioButton(RadioButton* button) {
    if (!button || button->_group == this) return;
    // A button belongs to one group at a time, and leaving the old one also clears its selection
    // there.
    if (button->_group) button->_group->removeRadioButton(button);
    button->_group = this;
    _buttons.push_back(button);
}

void RadioButtonGroup::removeRadioButton(RadioButton* button) {
    auto it = std::find(_buttons.begin(), _buttons.end(), button);
    if (it == _buttons.end()) return;
    _buttons.erase(it);
    button->_group = nullptr;
    if (_selected == button) _selected = nullptr;
}

RadioButton* RadioButtonGroup::getRadioButtonByIndex(int index) const {
    if (index < 0 || index >= static_cast<int>(_buttons.size())) return nullptr;
    return _buttons[static_cast<size_t>(index)];
}

int RadioButtonGroup::getSelectedButtonIndex() const {
    // With nothing selected this looks for null, which addRadioButton never stores, so the result
    // is -1.
    auto it = std::find(_buttons.begin(), _buttons.end(), _selected);
    return it == _buttons.end() ? -1 : static_cast<int>(it - _buttons.begin());
}

void RadioButtonGroup::setSelectedButton(RadioButton* button) {
    if (!button || button == _selected || button->_group != this) return;
    // The callbacks below may drop the last reference to the group or the button.
    retain();
    button->retain();
    // The old button's callback runs while the group still names it as selected, and the new one
    // is recorded before its own callback runs.
    if (_selected) _selected->setSelected(false);
    _selected = button;
    button->setSelected(true);
    if (_callback) _callback(button, getSelectedButtonIndex(), EventType::SELECT_CHANGED);
    button->release();
    release();
}

}  // namespace ui
}  // namespace engine
