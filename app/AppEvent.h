#pragma once

#include <string>

#include "engine/core/Event.h"

// A custom engine event from the host window: a menu command ("APP.EVENT",
// kind 1) or a dropped file ("APP.EVENT.DROP", kind 2), with a data string.
class AppEvent : public engine::EventCustom {
public:
    AppEvent(const std::string& eventName, int kind);

    void setKind(int kind) { _kind = kind; }
    int getKind() const { return _kind; }
    void setPayload(const std::string& payload) { _payload = payload; }
    std::string getPayload() const { return _payload; }

private:
    [[maybe_unused]] std::string _eventName;  // the base keeps the copy listeners are matched by
    std::string _payload;
    int _kind = 0;
};
