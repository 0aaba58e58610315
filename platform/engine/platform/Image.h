#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

// A decoded picture: RGBA, 8 bits a channel, rows from the top.
class Image : public Ref {
public:
    // Reads the file through FileUtils; false when it is missing or not a PNG.
    bool initWithImageFile(const std::string& path);
    // PNG data of any colour type and depth (palettes and their
    // transparency included). False, and an empty image, when it does not decode.
    bool initWithImageData(const unsigned char* data, std::size_t length);

    int getWidth() const { return _width; }
    int getHeight() const { return _height; }
    const std::vector<unsigned char>& getPixels() const { return _pixels; }
    // The alpha of pixel (x, y), y counted from the top.
    unsigned char alphaAt(int x, int y) const { return _pixels[(static_cast<std::size_t>(y) * _width + x) * 4 + 3]; }

private:
    int _width = 0;
    int _height = 0;
    std::vector<unsigned char> _pixels;
};

}  // namespace engine
