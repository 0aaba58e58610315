#pragma once

#include "engine/platform/Application.h"

// The engine's application delegate: when launching has finished it brings up
// the script runtime with every module, the script cipher and the search
// paths, and runs "main.lua".
class AppDelegate : public engine::Application {
public:
    AppDelegate() = default;
    ~AppDelegate() override = default;

    // False only when "main.lua" returns true or a non-zero number.
    bool startupFinished() override;
    void pausedToBackground() override;
    void resumedToForeground() override;
    void chooseContextAttributes() override;
};

// Whether the launch goes on after "main.lua" gave `result` (0 unless it returned true or a
// number other than 0); a launch that ends says so in the log.
bool launch_goes_on(int result);

// Red, green, blue and alpha 8 bits, depth 24, stencil 8, no multisampling.
void set_default_context_attributes();
