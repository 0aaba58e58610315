#pragma once

// The handler id of a Lua function that an engine callback runs at most once.
// The id is released after that run, or with the holder when the engine drops
// the callback unrun, so no function outlives its callback.
class OneShotHandler {
public:
    explicit OneShotHandler(int handler) : handler_(handler) {}
    OneShotHandler(const OneShotHandler&) = delete;
    OneShotHandler& operator=(const OneShotHandler&) = delete;
    ~OneShotHandler() { release(handler_); }

    // Calls the function with the `arguments` values pushed on the script
    // stack of the running engine, then releases it; after the first run the
    // values are only popped.
    void run(int arguments);

private:
    static void release(int handler);

    int handler_;
};
