/*
 * Asks GetUserPreferredUILanguages for its list in three situations: a scripted list, a scripted
 * failure, and the languages named by the process's environment variables. query() makes the two
 * calls that the function needs and splits the result into names, so a test can compare vectors.
 * Scripts are shared by the whole process, so the fixture clears them after each test.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "win32/testing/scripted_answers.h"

namespace {

class UiLanguages : public ::testing::Test {
protected:
    void TearDown() override { win32::testing::clearScriptedAnswers(); }

    // The list as GetUserPreferredUILanguages gives it, with its two calls.
    static std::optional<std::vector<std::wstring>> query() {
        ULONG count = 0, length = 0;
        if (!GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, nullptr, &length)) return std::nullopt;
        // The x's make sure that the closing zeros found below were written by the call.
        std::vector<wchar_t> buffer(length, L'x');
        if (!GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, buffer.data(), &length)) return std::nullopt;
        EXPECT_EQ(buffer.size(), length);
        EXPECT_EQ(L'\0', buffer[length - 1]);
        std::vector<std::wstring> names;
        // Each name ends with a zero and an empty name ends the list. "zh-CN" and "en-US" take 13
        // units: p stands at 0, then 6, then 12, where it finds the last zero and stops.
        for (const wchar_t* p = buffer.data(); *p; p += names.back().size() + 1) names.emplace_back(p);
        EXPECT_EQ(names.size(), count);
        return names;
    }
};

TEST_F(UiLanguages, ScriptedListComesBackAsAMultiString) {
    win32::testing::scriptUiLanguages({"zh-CN", "en-US"});
    EXPECT_EQ((std::vector<std::wstring>{L"zh-CN", L"en-US"}), query());
}

TEST_F(UiLanguages, TooSmallBufferFails) {
    win32::testing::scriptUiLanguages({"en-US"});
    // The five letters of "en-US" alone are more than the three units offered.
    ULONG count = 0, length = 3;
    wchar_t buffer[3];
    EXPECT_FALSE(GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, buffer, &length));
    EXPECT_EQ(static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER), GetLastError());
}

TEST_F(UiLanguages, ScriptedFailureAndUnsupportedRequestsFail) {
    ULONG count = 0, length = 0;
    // These two fail for their arguments, the numeric name format and the missing count, since no
    // failure is scripted yet.
    EXPECT_FALSE(GetUserPreferredUILanguages(MUI_LANGUAGE_ID, &count, nullptr, &length));
    EXPECT_FALSE(GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, nullptr, nullptr, &length));
    win32::testing::scriptUiLanguageFailure();
    EXPECT_FALSE(GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, nullptr, &length));
}

TEST_F(UiLanguages, MachineAnswerFollowsTheLocaleInWindowsForm) {
    // The part after "." or "@" is dropped and "_" becomes "-". "C" and "POSIX" name no language
    // and give en-US.
    const struct {
        const char* lang;
        const wchar_t* expected;
    } cases[] = {
        {"zh_CN.UTF-8", L"zh-CN"},
        {"de_DE@euro", L"de-DE"},
        {"fr", L"fr"},
        {"C", L"en-US"},
        {"POSIX", L"en-US"},
    };
    ASSERT_STREQ("C", std::setlocale(LC_MESSAGES, nullptr));
    // Changing the environment can invalidate the pointers from getenv, so the values are copied
    // into strings first. The flags tell an unset variable from an empty one, which must be
    // restored differently.
    const char* savedAll = std::getenv("LC_ALL");
    const char* savedMessages = std::getenv("LC_MESSAGES");
    const char* savedLang = std::getenv("LANG");
    const bool hadAll = savedAll, hadMessages = savedMessages, hadLang = savedLang;
    const std::string all = hadAll ? savedAll : "", messages = hadMessages ? savedMessages : "",
                      lang = hadLang ? savedLang : "";
    ::unsetenv("LC_ALL");
    ::unsetenv("LC_MESSAGES");
    for (const auto& c : cases) {
        ::setenv("LANG", c.lang, 1);
        EXPECT_EQ(std::vector<std::wstring>{c.expected}, query()) << c.lang;
    }
    ::setenv("LANG", "de_DE", 1);
    ::setenv("LC_ALL", "ja_JP.UTF-8", 1);
    // LC_ALL outranks LANG, so the answer is Japanese and not German.
    EXPECT_EQ(std::vector<std::wstring>{L"ja-JP"}, query());

    // The checks made while the variables are changed are EXPECTs, which go on after a failure, so
    // the restoring is still reached.
    auto restore = [](const char* name, bool had, const std::string& value) {
        if (had)
            ::setenv(name, value.c_str(), 1);
        else
            ::unsetenv(name);
    };
    restore("LC_ALL", hadAll, all);
    restore("LC_MESSAGES", hadMessages, messages);
    restore("LANG", hadLang, lang);
}

}  // namespace
