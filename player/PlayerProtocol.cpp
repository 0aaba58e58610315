/*
 * Keeps one process-wide pointer to a holder, set by each construction and cleared by each
 * destruction.
 */
#include "player/PlayerProtocol.h"

namespace player {

namespace {
PlayerProtocol* instance = nullptr;
}

PlayerProtocol::PlayerProtocol() { instance = this; }

PlayerProtocol::~PlayerProtocol() { instance = nullptr; }

PlayerProtocol* PlayerProtocol::getInstance() { return instance; }

void PlayerProtocol::destroyInstance() { delete instance; }

}  // namespace player
