#pragma once

namespace player {

// The common base of the player services.
class PlayerServiceProtocol {
public:
    virtual ~PlayerServiceProtocol() = default;
};

}  // namespace player
