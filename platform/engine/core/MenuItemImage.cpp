/*
 * Loads up to three sprites by name and passes them to MenuItemSprite, which picks the one to
 * show. An image that fails to load does not make the item fail.
 */
#include "engine/core/MenuItemImage.h"

#include "engine/core/Sprite.h"

namespace engine {

MenuItemImage* MenuItemImage::create() { return createAutoreleased<MenuItemImage>(); }

MenuItemImage* MenuItemImage::create(const std::string& normalImage, const std::string& selectedImage,
                                     const Callback& callback) {
    return create(normalImage, selectedImage, "", callback);
}

MenuItemImage* MenuItemImage::create(const std::string& normalImage, const std::string& selectedImage,
                                     const std::string& disabledImage, const Callback& callback) {
    auto* item = new MenuItemImage();
    // The result needs no check, as initWithNormalSprite returns true even with null images. A
    // caller who must know whether an image loaded can test its getter for null.
    item->initWithNormalImage(normalImage, selectedImage, disabledImage, callback);
    item->autorelease();
    return item;
}

bool MenuItemImage::init() { return initWithNormalImage("", "", "", nullptr); }

// Null sprites are passed on as they are. Without a normal image, the content size is not set
// here.
bool MenuItemImage::initWithNormalImage(const std::string& normalImage, const std::string& selectedImage,
                                        const std::string& disabledImage, const Callback& callback) {
    // Sprite::create gives null for an empty name as for a missing file.
    return initWithNormalSprite(Sprite::create(normalImage), Sprite::create(selectedImage),
                                Sprite::create(disabledImage), callback);
}

}  // namespace engine
