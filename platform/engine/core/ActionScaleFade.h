#pragma once

#include <cstdint>

#include "engine/core/Action.h"

namespace engine {

// Scales the target from its scale at the start to the given one.
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float time) override;
    ScaleTo* clone() const override;
    ScaleTo* reverse() const override;

protected:
    // The shared body of both scale actions' creators.
    template <class Action>
    static Action* createScale(float duration, float scaleX, float scaleY);

    float _endX = 1.0f;
    float _endY = 1.0f;
    float _startX = 1.0f;
    float _startY = 1.0f;
    float _deltaX = 0.0f;
    float _deltaY = 0.0f;
};

// Multiplies the target's scale at the start by the given factors.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float scale);
    static ScaleBy* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    ScaleBy* clone() const override;
    ScaleBy* reverse() const override;
};

// Changes the target's opacity from its opacity at the start to the given one.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float time) override;
    FadeTo* clone() const override;
    FadeTo* reverse() const override;

private:
    uint8_t _to = 255;
    uint8_t _from = 255;
};

}  // namespace engine
