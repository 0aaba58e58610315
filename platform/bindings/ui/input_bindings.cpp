/*
 * Builds the script tables for the slider, text field and edit box, each derived directly from
 * ccui.Widget and made through its own create function.
 */
#include "engine/ui/EditBox.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextField.h"
#include "platform/bindings/ui/ui_classes.h"

namespace bindings::ui {

using namespace engine::ui;

const Class slider_class = declare<Slider>("ccui.Slider", "ccui.Widget", {
    function<&Slider::create>("create"),
    method<&Slider::setPercent>("setPercent"),
    method<&Slider::getPercent>("getPercent"),
});

// Text is read and written with getString and setString here but with getText and setText on the
// edit box, so a script cannot swap one control for the other unchanged.
const Class text_field_class = declare<TextField>("ccui.TextField", "ccui.Widget", {
    function<&TextField::create>("create"),
    method<&TextField::attachWithIME>("attachWithIME"),
    method<&TextField::detachWithIME>("detachWithIME"),
    method<&TextField::insertText>("insertText"),
    method<&TextField::deleteBackward>("deleteBackward"),
    method<&TextField::getString>("getString"),
    method<&TextField::setString>("setString"),
});

const Class edit_box_class = declare<EditBox>("ccui.EditBox", "ccui.Widget", {
    function<&EditBox::create>("create"),
    method<&EditBox::openKeyboard>("openKeyboard"),
    method<&EditBox::closeKeyboard>("closeKeyboard"),
    method<&EditBox::setText>("setText"),
    method<&EditBox::getText>("getText"),
});

}  // namespace bindings::ui
