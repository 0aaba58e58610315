#pragma once

#include <string>

#include "engine/core/MenuItemSprite.h"

namespace engine {

// A sprite item whose images are read from PNG files; a file that is missing
// or holds no image leaves its image out.
class MenuItemImage : public MenuItemSprite {
public:
    // An item with no images yet.
    static MenuItemImage* create();
    static MenuItemImage* create(const std::string& normalImage, const std::string& selectedImage,
                                 const Callback& callback = nullptr);
    static MenuItemImage* create(const std::string& normalImage, const std::string& selectedImage,
                                 const std::string& disabledImage, const Callback& callback = nullptr);
    bool init() override;
    bool initWithNormalImage(const std::string& normalImage, const std::string& selectedImage,
                             const std::string& disabledImage, const Callback& callback);
};

}  // namespace engine
