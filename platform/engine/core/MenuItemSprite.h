#pragma once

#include "engine/core/MenuItem.h"

namespace engine {

// An item shown by one of three nodes: the normal image, the selected image
// while it is selected, the disabled image while it is disabled (the normal
// one when it has none). The item takes the normal image's size.
class MenuItemSprite : public MenuItem {
public:
    // Null when the normal or the selected image is null; the disabled one may be.
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled = nullptr);
    // Any image may be null here.
    bool initWithNormalSprite(Node* normal, Node* selected, Node* disabled, const Callback& callback);

    Node* getNormalImage() const { return _normalImage; }
    Node* getSelectedImage() const { return _selectedImage; }
    Node* getDisabledImage() const { return _disabledImage; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

private:
    void setImage(Node** slot, Node* image);
    // Shows the one image that stands for the item's state.
    void updateImagesVisibility();

    Node* _normalImage = nullptr;
    Node* _selectedImage = nullptr;
    Node* _disabledImage = nullptr;
};

}  // namespace engine
