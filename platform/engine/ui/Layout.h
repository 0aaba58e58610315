#pragma once

#include "engine/ui/Widget.h"

namespace engine {
namespace ui {

// A widget that lays out its children.
class Layout : public Widget {};

}  // namespace ui
}  // namespace engine
