#pragma once

#include "engine/core/Node.h"

namespace engine {
namespace ui {

// The base of every UI widget.
class Widget : public Node {};

}  // namespace ui
}  // namespace engine
