#pragma once

#include "engine/base/Create.h"
#include "engine/base/Ref.h"

namespace engine {

// An int boxed as an engine object for the older containers.
class __Integer : public Ref {
public:
    static __Integer* create(int value) { return createAutoreleased<__Integer>(value); }

    bool init(int value) {
        _value = value;
        return true;
    }
    int getValue() const { return _value; }

private:
    int _value = {};
};

}  // namespace engine
