#pragma once

#include <string>

#include "engine/ui/Widget.h"

namespace engine {
namespace ui {

// A text box edited through the keyboard. The script handler it is given
// runs with the event name ("began", "changed", "ended", "return") and the
// box; the box owns that handler id and releases it when it is replaced,
// unregistered or the box goes.
class EditBox : public Widget {
public:
    static EditBox* create(const Size& size);
    bool init(const Size& size);
    using Widget::init;
    ~EditBox() override;

    void registerScriptEditBoxHandler(int handler);
    void unregisterScriptEditBoxHandler();
    int getScriptEditBoxHandler() const { return _scriptHandler; }

    void openKeyboard();
    void closeKeyboard();
    bool isKeyboardOpen() const { return _keyboardOpen; }
    void setText(const char* text);
    const char* getText() const { return _text.c_str(); }

private:
    void send(const char* eventName);

    std::string _text;
    int _scriptHandler = 0;
    bool _keyboardOpen = false;
};

}  // namespace ui
}  // namespace engine
