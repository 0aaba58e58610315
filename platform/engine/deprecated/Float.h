#pragma once

#include "engine/base/Create.h"
#include "engine/base/Ref.h"

namespace engine {

// A float boxed as an engine object for the older containers.
class __Float : public Ref {
public:
    static __Float* create(float value) { return createAutoreleased<__Float>(value); }

    bool init(float value) {
        _value = value;
        return true;
    }
    float getValue() const { return _value; }

private:
    float _value = {};
};

}  // namespace engine
