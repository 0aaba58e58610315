#pragma once

#include <string>
#include <vector>

namespace engine {

// A decoded PNG file, as 8-bit RGBA rows from the top.
class Image {
public:
    // Reads the file through FileUtils; false when it is missing or not a PNG.
    bool initWithImageFile(const std::string& path);
    bool initWithImageData(const unsigned char* bytes, std::size_t size);

    int getWidth() const { return _width; }
    int getHeight() const { return _height; }
    const unsigned char* getData() const { return _pixels.data(); }
    // The alpha of pixel (x, y), y counted from the top.
    unsigned char alphaAt(int x, int y) const { return _pixels[(static_cast<std::size_t>(y) * _width + x) * 4 + 3]; }

private:
    int _width = 0;
    int _height = 0;
    std::vector<unsigned char> _pixels;
};

}  // namespace engine
