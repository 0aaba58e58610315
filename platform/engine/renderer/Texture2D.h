#pragma once

#include "engine/base/Ref.h"

namespace engine {

// A GL texture; here its sampling parameters.
class Texture2D : public Ref {
public:
    // Minification and magnification filters and the wrap modes (GL enums).
    struct _TexParams {
        unsigned int minFilter;
        unsigned int magFilter;
        unsigned int wrapS;
        unsigned int wrapT;
    };
    using TexParams = _TexParams;
};

}  // namespace engine
