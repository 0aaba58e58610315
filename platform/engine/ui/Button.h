#pragma once

#include "engine/ui/Widget.h"

namespace engine {
namespace ui {

// A widget that is touch-enabled from the start.
class Button : public Widget {
public:
    static Button* create();
    bool init() override;
};

}  // namespace ui
}  // namespace engine
