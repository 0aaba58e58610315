/*
 * Holds the process's current application, derives the user's language from the environment and
 * drives the director frame by frame. The run loop works on the view that the director holds once
 * startupFinished has returned, so the delegate must have set one by then. A frame polls events,
 * runs the director with the elapsed time and sleeps until the frame's slot is over.
 */
#include "engine/platform/Application.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "engine/core/Director.h"
#include "engine/platform/GLView.h"

namespace engine {

namespace {

Application* g_instance = nullptr;

// The two-letter codes of LanguageType, in its order.
const char* const kLanguageCodes[] = {"en", "zh", "fr", "it", "de", "es", "nl", "ru", "ko", "ja",
                                      "hu", "pt", "ar", "nb", "pl", "tr", "uk", "ro", "bg"};

// The index of the locale's language in kLanguageCodes, English when unknown.
std::size_t language_index() {
    const char* locale = nullptr;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        locale = std::getenv(name);
        // An empty variable counts as unset. The first one with text decides, even if its language
        // turns out to be unknown.
        if (locale && *locale) break;
    }
    if (!locale || std::strlen(locale) < 2) return 0;
    // Only the first two letters count: "de_DE.UTF-8" matches "de" at index 4, which is also
    // LanguageType::GERMAN.
    for (std::size_t i = 0; i < sizeof(kLanguageCodes) / sizeof(kLanguageCodes[0]); ++i)
        if (std::strncmp(locale, kLanguageCodes[i], 2) == 0) return i;
    // Norwegian Bokmål also goes by "no".
    if (std::strncmp(locale, "no", 2) == 0) return static_cast<std::size_t>(LanguageType::NORWEGIAN);
    return 0;
}

}  // namespace

Application::Application() { g_instance = this; }

Application::~Application() {
    // If a newer application has taken over, destroying the older one must leave it registered.
    if (g_instance == this) g_instance = nullptr;
}

Application* Application::getInstance() { return g_instance; }

void Application::setAnimationInterval(float interval) { Director::getInstance()->setAnimationInterval(interval); }

// The reason is not used; the call goes through the virtual overload, so overriding that one
// covers both.
void Application::setAnimationInterval(float interval, SetIntervalReason reason) { setAnimationInterval(interval); }

LanguageType Application::getCurrentLanguage() { return static_cast<LanguageType>(language_index()); }

const char* Application::getCurrentLanguageCode() { return kLanguageCodes[language_index()]; }

int Application::run() {
    chooseContextAttributes();
    if (!startupFinished()) return 1;

    Director* director = Director::getInstance();
    GLView* view = director->getOpenGLView();
    if (!view) return 1;
    // Keeps the view alive until the release below, even if the director lets go of it during a
    // frame.
    view->retain();

    using Clock = std::chrono::steady_clock;
    Clock::time_point previous;
    bool firstFrame = true;
    while (!view->windowShouldClose()) {
        const Clock::time_point frameStart = Clock::now();
        view->pollEvents();
        // Polling may have closed the window, in which case no further frame is run.
        if (view->windowShouldClose()) break;
        // Measured from start to start, so it includes the sleep; the first frame has no
        // predecessor and gets 0.
        const float dt = firstFrame ? 0.0f : std::chrono::duration<float>(frameStart - previous).count();
        firstFrame = false;
        previous = frameStart;
        director->mainLoop(dt);

        const double interval = director->getAnimationInterval();
        // The deadline counts from the frame's start: with 1/60 and 5 ms of work, about 11.7 ms of
        // sleep remain. A frame that overran does not wait.
        if (interval > 0.0)
            std::this_thread::sleep_until(frameStart + std::chrono::duration_cast<Clock::duration>(
                                                           std::chrono::duration<double>(interval)));
    }

    director->end();
    if (director->getOpenGLView() == view) director->setOpenGLView(nullptr);
    view->release();
    return 0;
}

}  // namespace engine
