#pragma once

#include "engine/base/Ref.h"

namespace engine {
namespace ui {

struct Margin {
    Margin() = default;
    Margin(float l, float t, float r, float b) : left(l), top(t), right(r), bottom(b) {}

    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
};

// How a layout places one widget: the space kept around it.
class LayoutParameter : public Ref {
public:
    static LayoutParameter* create();
    bool init() { return true; }

    void setMargin(const Margin& margin) { _margin = margin; }
    const Margin& getMargin() const { return _margin; }

private:
    Margin _margin;
};

// The parameter of a layout that lines its widgets up.
class LinearLayoutParameter : public LayoutParameter {
public:
    static LinearLayoutParameter* create();
};

}  // namespace ui
}  // namespace engine
