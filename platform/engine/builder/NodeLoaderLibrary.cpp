/*
 * Maps class names to functions that build nodes from a set of properties. The constructor
 * registers the built-in classes, and createNode looks up a name and calls its loader. Loaders see
 * their input only through the text and number callbacks, which keeps them independent of the file
 * format that CCBReader parses.
 */
#include "engine/builder/NodeLoaderLibrary.h"

#include "engine/core/Label.h"
#include "engine/core/LayerGradient.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItemAtlasFont.h"
#include "engine/core/MenuItemFont.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/MenuItemToggle.h"
#include "engine/core/ParticleSystem.h"
#include "engine/core/Sprite.h"
#include "engine/extension/ControlButton.h"
#include "engine/ui/Scale9Sprite.h"

namespace builder {

using namespace engine;

namespace {

constexpr float kFontSize = 24;

Node* label_of(const NodeLoaderLibrary::Properties& p) {
    return Label::createWithSystemFont(p.text("text"), "", kFontSize);
}

}  // namespace

NodeLoaderLibrary* NodeLoaderLibrary::getInstance() {
    // The static pointer keeps the reference that comes with `new`, so balanced retain and release
    // calls by readers leave the shared instance alive.
    static NodeLoaderLibrary* library = new NodeLoaderLibrary();
    return library;
}

NodeLoaderLibrary::NodeLoaderLibrary() {
    using P = const Properties&;
    // These names are matched exactly against the "class" texts of builder files, so renaming one
    // makes files that use it unreadable.
    registerNodeLoader("Node", [](P) -> Node* { return Node::create(); });
    registerNodeLoader("Layer", [](P) -> Node* { return Layer::create(); });
    registerNodeLoader("LayerColor", [](P) -> Node* { return LayerColor::create(); });
    registerNodeLoader("LayerGradient", [](P) -> Node* { return LayerGradient::create(); });
    registerNodeLoader("Sprite", [](P p) -> Node* { return Sprite::create(p.text("file")); });
    registerNodeLoader("Label", label_of);
    registerNodeLoader("Menu", [](P) -> Node* { return Menu::create(); });
    registerNodeLoader("MenuItem", [](P) -> Node* { return MenuItem::create(); });
    registerNodeLoader("MenuItemLabel", [](P p) -> Node* { return MenuItemLabel::create(label_of(p)); });
    registerNodeLoader("MenuItemAtlasFont", [](P p) -> Node* {
        // startChar is a character code and not a text: 48 passes '0', and without the property a
        // space is passed.
        return MenuItemAtlasFont::create(p.text("text"), p.text("file"), p.number("itemWidth", 0),
                                         p.number("itemHeight", 0), static_cast<char>(p.number("startChar", ' ')));
    });
    registerNodeLoader("MenuItemFont", [](P p) -> Node* { return MenuItemFont::create(p.text("text")); });
    registerNodeLoader("MenuItemImage", [](P p) -> Node* {
        const std::string file = p.text("file");
        return MenuItemImage::create(file, file);
    });
    registerNodeLoader("MenuItemSprite", [](P p) -> Node* {
        const std::string file = p.text("file");
        // Makes two Sprite objects from the one file, so the two arguments do not share a node.
        return MenuItemSprite::create(Sprite::create(file), Sprite::create(file));
    });
    registerNodeLoader("MenuItemToggle", [](P) -> Node* { return MenuItemToggle::create(); });
    registerNodeLoader("Control", [](P) -> Node* { return extension::Control::create(); });
    registerNodeLoader("ControlButton", [](P p) -> Node* {
        return extension::ControlButton::create(p.text("text"), "", kFontSize);
    });
    registerNodeLoader("Scale9Sprite", [](P p) -> Node* { return ui::Scale9Sprite::create(p.text("file")); });
    registerNodeLoader("ParticleSystemQuad", [](P p) -> Node* {
        // Without the property, or when it is no int, the system is created for a single particle.
        return ParticleSystemQuad::createWithTotalParticles(p.number("totalParticles", 1));
    });
}

void NodeLoaderLibrary::registerNodeLoader(const std::string& className, Loader loader) {
    // Registering a name again replaces its loader, so a built-in class can be overridden.
    _loaders[className] = std::move(loader);
}

Node* NodeLoaderLibrary::createNode(const std::string& className, const Properties& properties) const {
    const auto found = _loaders.find(className);
    // Null stands for an unknown name as well as for a loader that returned null; read_node treats
    // both as a failed read.
    return found == _loaders.end() ? nullptr : found->second(properties);
}

}  // namespace builder
