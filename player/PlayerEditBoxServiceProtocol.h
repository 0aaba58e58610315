#pragma once

#include <string>

#include "engine/math/Size.h"
#include "player/PlayerServiceProtocol.h"

namespace player {

// Native edit boxes laid over the view: one single-line, one multi-line.
class PlayerEditBoxServiceProtocol : public PlayerServiceProtocol {
public:
    ~PlayerEditBoxServiceProtocol() override = default;

    // Places the editor at the rectangle (in the window's pixels), shows it
    // and gives it the keyboard focus.
    virtual void showSingleLineEditor(const engine::Rect& rect) = 0;
    virtual void showMultiLineEditor(const engine::Rect& rect) = 0;
    // Reserved places in the interface; implementations may do nothing.
    virtual void reservedOperationA() = 0;
    virtual void reservedOperationB(int value) = 0;
    // Both editors' font: the face (UTF-8) at the size in points.
    virtual void applyEditorFont(const std::string& faceName, int size) = 0;
    virtual void reservedOperationC(int value) = 0;
    virtual void reservedOperationD(int value) = 0;
};

}  // namespace player
