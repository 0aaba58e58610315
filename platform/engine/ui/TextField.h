#pragma once

#include <functional>
#include <string>

#include "engine/ui/Widget.h"

namespace engine {
namespace ui {

// A line of text typed through the input method while the field is attached to it.
class TextField : public Widget {
public:
    enum class EventType { ATTACH_WITH_IME, DETACH_WITH_IME, INSERT_TEXT, DELETE_BACKWARD };
    using Callback = std::function<void(Ref*, EventType)>;

    static TextField* create();
    bool init() override;
    void addEventListener(const Callback& callback) { _callback = callback; }
    void attachWithIME();
    void detachWithIME();
    bool isAttachedWithIME() const { return _attached; }
    // What the input method types; ignored while detached.
    void insertText(const std::string& text);
    void deleteBackward();
    const std::string& getString() const { return _text; }
    void setString(const std::string& text) { _text = text; }

private:
    void send(EventType type);

    Callback _callback;
    std::string _text;
    bool _attached = false;
};

}  // namespace ui
}  // namespace engine
