/*
 * Holds the answers a test has scripted for UI languages and network adapters. The testing
 * functions replace or clear them, and the detail functions hand out copies. Both sides work on
 * one shared object and take its lock for each call, so a test may change the script while other
 * threads read it. An empty optional means that nothing is scripted, which differs from a scripted
 * failure or an empty list.
 */
#include "win32/testing/scripted_answers.h"

#include <mutex>

#include "scripted_state.h"

namespace win32 {

namespace {
struct Answers {
    std::mutex lock;
    std::optional<detail::ScriptedUiLanguages> uiLanguages;
    std::optional<detail::ScriptedAdapterList> adapters;
};

// Created on first use, so scripting also works from static initialisers.
Answers& answers() {
    static Answers a;
    return a;
}
}  // namespace

namespace testing {

void scriptUiLanguages(const std::vector<std::string>& names) {
    std::lock_guard<std::mutex> guard(answers().lock);
    answers().uiLanguages = detail::ScriptedUiLanguages{false, names};
}

void scriptUiLanguageFailure() {
    std::lock_guard<std::mutex> guard(answers().lock);
    // The whole answer is replaced, so names scripted earlier do not survive a failure.
    answers().uiLanguages = detail::ScriptedUiLanguages{true, {}};
}

void scriptAdapters(const std::vector<ScriptedAdapter>& adapters) {
    std::lock_guard<std::mutex> guard(answers().lock);
    answers().adapters = detail::ScriptedAdapterList{ERROR_SUCCESS, adapters};
}

void scriptAdapterFailure(DWORD error) {
    std::lock_guard<std::mutex> guard(answers().lock);
    answers().adapters = detail::ScriptedAdapterList{error, {}};
}

void clearScriptedAnswers() {
    std::lock_guard<std::mutex> guard(answers().lock);
    answers().uiLanguages.reset();
    answers().adapters.reset();
}

}  // namespace testing

namespace detail {

// The copy is made before the guard lets go, so the caller can read it without the lock.
std::optional<ScriptedUiLanguages> scriptedUiLanguages() {
    std::lock_guard<std::mutex> guard(answers().lock);
    return answers().uiLanguages;
}

std::optional<ScriptedAdapterList> scriptedAdapters() {
    std::lock_guard<std::mutex> guard(answers().lock);
    return answers().adapters;
}

}  // namespace detail
}  // namespace win32
