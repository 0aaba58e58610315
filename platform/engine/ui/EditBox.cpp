/*
 * Keeps the text and the keyboard state of a box and reports changes to one script handler. A
 * click opens the keyboard, and each event passes through send, which does nothing without a
 * handler.
 */
#include "engine/ui/EditBox.h"

#include "engine/base/Create.h"
#include "engine/base/ScriptEventRecords.h"
#include "engine/base/ScriptSupport.h"

namespace engine {
namespace ui {

EditBox* EditBox::create(const Size& size) { return createAutoreleased<EditBox>(size); }

bool EditBox::init(const Size& size) {
    setContentSize(size);
    setTouchEnabled(true);
    addClickEventListener([this](Ref*) { openKeyboard(); });
    return true;
}

EditBox::~EditBox() { unregisterScriptEditBoxHandler(); }

void EditBox::registerScriptEditBoxHandler(int handler) {
    unregisterScriptEditBoxHandler();
    _scriptHandler = handler;
}

void EditBox::unregisterScriptEditBoxHandler() {
    if (!_scriptHandler) return;
    // Without an engine there is nothing to give the handler back to, so only the id is cleared.
    if (ScriptEngineProtocol* engine = ScriptEngineManager::getInstance()->getScriptEngine())
        engine->dropHandler(_scriptHandler);
    _scriptHandler = 0;
}

void EditBox::openKeyboard() {
    if (_keyboardOpen) return;
    _keyboardOpen = true;
    send("began");
}

void EditBox::closeKeyboard() {
    if (!_keyboardOpen) return;
    // Cleared before the events go out, so a handler that closes the keyboard again returns at
    // once.
    _keyboardOpen = false;
    // Spans both events, as the hold in send covers just one.
    retain();
    send("ended");
    send("return");
    release();
}

void EditBox::setText(const char* text) {
    // Null becomes an empty text, and the event goes out even when the text is the same.
    _text = text ? text : "";
    send("changed");
}

void EditBox::send(const char* eventName) {
    if (!_scriptHandler) return;
    retain();
    CommonEventRecord data(_scriptHandler, eventName, this, "ccui.EditBox");
    ScriptEventRecord event{COMMON_EVENT, &data};
    ScriptEngineManager::sendEvent(&event);
    release();
}

}  // namespace ui
}  // namespace engine
