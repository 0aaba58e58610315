#pragma once

#include <string>

namespace engine {

enum class LanguageType {
    ENGLISH,
    CHINESE,
    FRENCH,
    ITALIAN,
    GERMAN,
    SPANISH,
    DUTCH,
    RUSSIAN,
    KOREAN,
    JAPANESE,
    HUNGARIAN,
    PORTUGUESE,
    ARABIC,
    NORWEGIAN,
    POLISH,
    TURKISH,
    UKRAINIAN,
    ROMANIAN,
    BULGARIAN,
};

// The application the engine runs: the program derives its delegate from it
// and creates one; the engine calls the delegate from its main loop.
class Application {
public:
    enum class Platform {
        OS_WINDOWS,
        OS_LINUX,
        OS_MAC,
        OS_ANDROID,
        OS_IPHONE,
        OS_IPAD,
        OS_BLACKBERRY,
        OS_NACL,
        OS_EMSCRIPTEN,
        OS_TIZEN,
        OS_WINRT,
        OS_WP8,
    };
    enum class SetIntervalReason { BY_GAME, BY_ENGINE, BY_SYSTEM, BY_SCENE_CHANGE, BY_DIRECTOR_PAUSE, BY_DEFAULT };

    // The new application becomes the process's instance.
    Application();
    virtual ~Application();

    // The delegate's part: launching has finished (false: the launch failed
    // and the loop does not run), the application goes to the background,
    // comes back to the foreground.
    virtual bool startupFinished() = 0;
    virtual void pausedToBackground() = 0;
    virtual void resumedToForeground() = 0;

    // Seconds per frame of the main loop.
    virtual void setAnimationInterval(float interval);
    virtual void setAnimationInterval(float interval, SetIntervalReason reason);

    // Sets the GL context attributes (GLView::setGLContextAttrs) before a view is made.
    virtual void chooseContextAttributes() {}

    // The user's language, from the process's locale.
    virtual LanguageType getCurrentLanguage();
    // Its two-letter code ("en").
    virtual const char* getCurrentLanguageCode();
    virtual Platform getTargetPlatform() { return Platform::OS_WINDOWS; }
    virtual std::string getVersion() { return std::string(); }
    // No browser is at hand here: always false.
    virtual bool openURL(const std::string& url) { return false; }

    // The instance created last, or null.
    static Application* getInstance();

    // The main loop, on the director's view: calls chooseContextAttributes and
    // startupFinished (1 at once when that answers false), then each frame
    // polls the window's events, runs Director::mainLoop (which draws and
    // swaps) with the time since the previous frame and sleeps out the
    // animation interval, until the view asks
    // to close (the window was closed, or Director::end ran). Then it ends
    // the director, lets go of the view, and returns 0.
    int run();
};

}  // namespace engine
