/*
 * Builds a waiting screen and reacts to its play button. The constructor sets the design
 * resolution before it places any node, then adds the background, the button with a looping glow,
 * and three labels. After that update polls the file server each frame and puts the transfer name
 * into the status label. A touch that both starts and ends on the button launches the project
 * through DebugRuntime. The three decoded images stay owned by the layer until its destructor.
 */
#include "lib/runtime/ConnectWaitLayer.h"

#include <cstdio>

#include "app/ProjectManifest.h"
#include "engine/base/EngineVersion.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/ActionScaleFade.h"
#include "engine/core/Director.h"
#include "engine/core/Event.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListener.h"
#include "engine/core/Label.h"
#include "engine/core/Sprite.h"
#include "engine/core/Touch.h"
#include "engine/platform/GLView.h"
#include "engine/platform/Image.h"
#include "engine/renderer/TextureCache.h"
#include "lib/runtime/DebugRuntime.h"
#include "lib/runtime/FileServer.h"
#include "lib/runtime/VisibleArea.h"
#include "lib/runtime/debug_runtime_helpers.h"
#include "lib/runtime/wait_screen_images.h"

using namespace engine;

namespace {

// The caller owns the returned image and has to release it, as the layer's destructor does.
Image* decoded(const EmbeddedImage& png) {
    Image* image = new Image();
    image->initWithImageData(png.data, png.size);
    return image;
}

// The texture is filed in the cache under key, so each picture needs a key of its own.
Sprite* sprite_of(Image* image, const std::string& key) {
    return Sprite::createWithTexture(Director::getInstance()->getTextureCache()->addImage(image, key));
}

// With the anchor at (0, 0), a position set later is the label's lower left corner.
Label* text_label(const std::string& text, float size) {
    Label* label = Label::createWithSystemFont(text, "", size, Size::ZERO, TextHAlignment::LEFT, TextVAlignment::TOP);
    label->setAnchorPoint(Vec2(0, 0));
    return label;
}

// Whether the touch lies on the event's target, the play button.
bool touches_target(Touch* touch, Event* event) {
    Node* target = event->getCurrentTarget();
    // The point is brought into the button's own space, where its area starts at (0, 0) whatever
    // its position or scale on screen.
    const Vec2 point = target->convertToNodeSpace(Director::getInstance()->convertToGL(touch->getLocationInView()));
    const Size size = target->getContentSize();
    return Rect(0, 0, size.width, size.height).containsPoint(point);
}

}  // namespace

ConnectWaitLayer::ConnectWaitLayer() {
    const bool landscape = ProjectManifest::getInstance()->prefersLandscape();
    GLView* view = Director::getInstance()->getOpenGLView();
    _backgroundImage = decoded(landscape ? landscape_background_png : portrait_background_png);
    if (landscape)
        view->setDesignResolutionSize(1280, 800, ResolutionPolicy::EXACT_FIT);
    else
        view->setDesignResolutionSize(800, 1280, ResolutionPolicy::FIXED_HEIGHT);
    Sprite* background = sprite_of(_backgroundImage, "play_background");
    background->setAnchorPoint(Vec2(0.5f, 0.5f));
    background->setPosition(VisibleArea::middle());
    // The order values stack the screen: background 9000, labels 9001 to 9003, glow 9998, and the
    // button on top at 9999.
    addChild(background, 9000);

    _playButtonImage = decoded(play_button_png);
    Sprite* playButton = sprite_of(_playButtonImage, "play_enable");
    addChild(playButton, 9999);

    _glowImage = decoded(glow_png);
    Sprite* glow = sprite_of(_glowImage, "shine");
    // The glow starts invisible and its sequence ends at opacity 0, so the loop restarts without a
    // jump. One round takes 0.4 + 4 * 0.8 + 0.4 = 4 seconds.
    glow->setOpacity(0);
    Vector<FiniteTimeAction*> pulse;
    pulse.pushBack(DelayTime::create(0.4f));
    pulse.pushBack(FadeTo::create(0.8f, 200));
    pulse.pushBack(FadeTo::create(0.8f, 255));
    pulse.pushBack(FadeTo::create(0.8f, 200));
    pulse.pushBack(FadeTo::create(0.8f, 0));
    pulse.pushBack(DelayTime::create(0.4f));
    glow->runAction(RepeatForever::create(Sequence::create(pulse)));
    addChild(glow, 9998);

    std::string address = local_ipv4_address();
    if (address.empty()) address = "0.0.0.0";
    char text[64];
    // The longest dotted IPv4 address has 15 characters, so the text needs at most 20 bytes with
    // its zero.
    std::snprintf(text, sizeof(text), "IP: %s", address.c_str());
    Label* addressLabel = text_label(text, 72);
    addressLabel->setPosition(VisibleArea::topLeftCorner().x + 72, VisibleArea::midTop().y - 200);
    addChild(addressLabel, 9001);

    char versions[256];
    std::snprintf(versions, sizeof(versions), "runtimeVersion:%s \nengineVersion:%s", runtime_version_text().c_str(),
                  engineVersion());
    Label* versionLabel = text_label(versions, 24);
    // The fraction is dropped to get a whole width. As the label is anchored on its left, moving
    // it left by this width makes it end at the right edge.
    const float width = static_cast<float>(static_cast<int>(versionLabel->getBoundingBox().size.width));
    versionLabel->setPosition(VisibleArea::midRight().x - width, VisibleArea::bottomRightCorner().y);
    versionLabel->setAlignment(TextHAlignment::LEFT);
    addChild(versionLabel, 9002);

    _statusLabel = text_label("waiting for debugger to connect ...", 36);
    // Hangs 72 units below the address, so the address label has to be placed first.
    _statusLabel->setPosition(VisibleArea::topLeftCorner().x + 72, addressLabel->getPositionY() - 72);
    _statusLabel->setAlignment(TextHAlignment::LEFT);
    addChild(_statusLabel, 9003);

    // Given in units of the design resolution chosen above; button and glow share the point so
    // that the glow stays behind the button.
    const Vec2 buttonPosition = landscape ? Vec2(902, 400) : Vec2(400, 500);
    playButton->setPosition(buttonPosition);
    glow->setPosition(buttonPosition);

    EventListenerTouchOneByOne* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this](Touch* touch, Event* event) { return onPlayButtonTouchBegan(touch, event); };
    listener->onTouchEnded = [this](Touch* touch, Event* event) { onPlayButtonTouchEnded(touch, event); };
    // Tied to the button, which makes it the current target that the touch handlers test against.
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, playButton);

    scheduleUpdate();
}

ConnectWaitLayer::~ConnectWaitLayer() {
    for (Image* image : {_backgroundImage, _playButtonImage, _glowImage})
        if (image) image->release();
}

// While no name is known, the label keeps its waiting text.
void ConnectWaitLayer::update(float) {
    const std::string name = FileServer::getInstance()->getTransferName();
    // Laying a label out opens its font and draws its glyphs: only a new name is worth that.
    if (!name.empty() && name != _statusLabel->getString()) _statusLabel->setString(name);
}

bool ConnectWaitLayer::onPlayButtonTouchBegan(Touch* touch, Event* event) {
    // Refusing the touch here also means that onPlayButtonTouchEnded is not called for it.
    if (!touches_target(touch, event)) return false;
    Node* target = event->getCurrentTarget();
    // ScaleBy multiplies the current scale, so a running bounce is stopped first. Pressed again at
    // 0.95, the button shrinks to 0.855, and ScaleTo still brings it back to exactly 1.
    target->stopAllActions();
    target->runAction(Sequence::create({ScaleBy::create(0.05f, 0.9f), ScaleTo::create(0.125f, 1.0f)}));
    return true;
}

void ConnectWaitLayer::onPlayButtonTouchEnded(Touch* touch, Event* event) {
    // Tested again at the end, so sliding the finger off the button cancels the launch.
    if (!touches_target(touch, event)) return;
    DebugRuntime* runtime = DebugRuntime::getInstance();
    runtime->selectRuntime();
    runtime->launchProject("");
}
