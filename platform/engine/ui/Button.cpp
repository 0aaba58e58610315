/*
 * Creates buttons, whose init does nothing but turn touch on and report success.
 */
#include "engine/ui/Button.h"

#include "engine/base/Create.h"

namespace engine {
namespace ui {

Button* Button::create() { return createAutoreleased<Button>(); }

bool Button::init() {
    setTouchEnabled(true);
    return true;
}

}  // namespace ui
}  // namespace engine
