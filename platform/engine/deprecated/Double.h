#pragma once

#include "engine/base/Create.h"
#include "engine/base/Ref.h"

namespace engine {

// A double boxed as an engine object for the older containers.
class __Double : public Ref {
public:
    static __Double* create(double value) { return createAutoreleased<__Double>(value); }

    bool init(double value) {
        _value = value;
        return true;
    }
    double getValue() const { return _value; }

private:
    double _value = {};
};

}  // namespace engine
