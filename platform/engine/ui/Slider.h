#pragma once

#include <functional>

#include "engine/ui/Widget.h"

namespace engine {
namespace ui {

// A percent from 0 to 100; each change is reported.
class Slider : public Widget {
public:
    enum class EventType { ON_PERCENTAGE_CHANGED, ON_SLIDEBALL_DOWN, ON_SLIDEBALL_UP, ON_SLIDEBALL_CANCEL };
    using Callback = std::function<void(Ref*, EventType)>;

    static Slider* create();
    bool init() override;
    void addEventListener(const Callback& callback) { _callback = callback; }
    void setPercent(int percent);
    int getPercent() const { return _percent; }

private:
    Callback _callback;
    int _percent = 0;
};

}  // namespace ui
}  // namespace engine
