#pragma once

#include "engine/ui/Layout.h"

namespace engine {
namespace ui {

// A layout whose inner container scrolls.
class ScrollView : public Layout {};

}  // namespace ui
}  // namespace engine
