#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Types.h"
#include "engine/math/Size.h"

namespace engine {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

struct FontShadow {
    bool _shadowEnabled = false;
    Size _shadowOffset;
    float _shadowBlur = 0.0f;
    float _shadowOpacity = 0.0f;
};

struct FontStroke {
    bool _strokeEnabled = false;
    Color3B _strokeColor = Color3B(0, 0, 0);
    uint8_t _strokeAlpha = 255;
    float _strokeSize = 0.0f;
};

// Everything a system-font label is drawn with.
struct FontDefinition {
    std::string _fontName;
    int _fontSize = 0;
    TextHAlignment _alignment = TextHAlignment::CENTER;
    TextVAlignment _vertAlignment = TextVAlignment::TOP;
    Size _dimensions;
    Color3B _fontFillColor = Color3B(255, 255, 255);
    uint8_t _fontAlpha = 255;
    FontShadow _shadow;
    FontStroke _stroke;
    bool _enableWrap = true;
    // How text beyond the dimensions is handled (the label's overflow kind).
    int _overflow = 0;
};

}  // namespace engine
