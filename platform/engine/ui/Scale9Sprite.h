#pragma once

#include <string>

#include "engine/core/Node.h"

namespace engine {

class Sprite;

namespace ui {

// An image cut into nine parts so that it stretches without stretching its
// corners; it shows its image as a child sprite and takes the image's size.
class Scale9Sprite : public Node {
public:
    static Scale9Sprite* create();
    // Null when the image cannot be read.
    static Scale9Sprite* create(const std::string& file);
    bool initWithFile(const std::string& file);

    Sprite* getSprite() const { return _sprite; }

private:
    Sprite* _sprite = nullptr;
};

}  // namespace ui
}  // namespace engine
