#pragma once

#include "engine/base/Create.h"
#include "engine/base/Ref.h"

namespace engine {

// A bool boxed as an engine object for the older containers.
class __Bool : public Ref {
public:
    static __Bool* create(bool value) { return createAutoreleased<__Bool>(value); }

    bool init(bool value) {
        _value = value;
        return true;
    }
    bool getValue() const { return _value; }

private:
    bool _value = {};
};

}  // namespace engine
