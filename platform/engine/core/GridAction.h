#pragma once

#include "engine/core/Action.h"

namespace engine {

// An action that deforms a grid over its target's picture.
class GridAction : public ActionInterval {
public:
    GridAction* clone() const override = 0;
    // A ReverseTime over a copy.
    ActionInterval* reverse() const override;
};

// Flips the picture about its vertical axis, in three dimensions.
class FlipX3D : public GridAction {
public:
    static FlipX3D* create(float duration);
    FlipX3D* clone() const override;
};

}  // namespace engine
