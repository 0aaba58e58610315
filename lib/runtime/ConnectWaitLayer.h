#pragma once

#include "engine/core/Layer.h"

namespace engine {
class Event;
class Image;
class Label;
class Touch;
}  // namespace engine

// The screen shown while the player waits for an IDE: the background, a
// pulsing play button that starts the project, the player's address, the
// versions, and a status line naming the file being uploaded.
class ConnectWaitLayer : public engine::Layer {
public:
    // Builds the whole screen; its creator autoreleases it.
    ConnectWaitLayer();
    ~ConnectWaitLayer() override;

    // Shows the name of the file the upload server took up last.
    void update(float delta) override;
    bool onPlayButtonTouchBegan(engine::Touch* touch, engine::Event* event);
    void onPlayButtonTouchEnded(engine::Touch* touch, engine::Event* event);

private:
    engine::Image* _backgroundImage = nullptr;
    engine::Image* _playButtonImage = nullptr;
    engine::Image* _glowImage = nullptr;
    engine::Label* _statusLabel = nullptr;
};
