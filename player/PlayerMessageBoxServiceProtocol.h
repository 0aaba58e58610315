#pragma once

#include <string>

#include "player/PlayerServiceProtocol.h"

namespace player {

// Modal messages to the player's user.
class PlayerMessageBoxServiceProtocol : public PlayerServiceProtocol {
public:
    ~PlayerMessageBoxServiceProtocol() override = default;

    // Buttons 1: OK and Cancel; 2: Yes and No; 3: Yes, No and Cancel; else OK
    // alone. The result: Cancel 1, Yes 2, No 3, anything else 0.
    virtual int showMessage(const std::string& title, const std::string& message, int buttons) = 0;
};

}  // namespace player
