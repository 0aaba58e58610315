#pragma once

#include "engine/base/Types.h"

namespace engine {

// A node that blends what it draws over what lies below with its own factors.
class BlendProtocol {
public:
    virtual void setBlendFunc(const BlendFunc& blendFunc) = 0;
    virtual const BlendFunc& getBlendFunc() const = 0;

protected:
    ~BlendProtocol() = default;
};

}  // namespace engine
