#pragma once

#include "engine/ui/Widget.h"

namespace engine {
namespace ui {

// A widget that holds other widgets.
class Layout : public Widget {
public:
    static Layout* create();
};

}  // namespace ui
}  // namespace engine
