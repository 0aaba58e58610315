#pragma once

#include "engine/core/Action.h"

namespace engine {

// Runs another action backwards in time, over the same duration.
class ReverseTime : public ActionInterval {
public:
    // Takes a reference on `action`; null for none.
    static ReverseTime* create(FiniteTimeAction* action);
    ~ReverseTime() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float time) override;
    ReverseTime* clone() const override;
    ReverseTime* reverse() const override;

private:
    FiniteTimeAction* _other = nullptr;
};

}  // namespace engine
