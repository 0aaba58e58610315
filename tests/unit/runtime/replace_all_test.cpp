/*
 * Runs replace_all over a table of texts and checks both the changed text and the returned
 * reference.
 */
#include <gtest/gtest.h>

#include <string>

#include "lib/runtime/replace_all.h"

namespace {

TEST(ReplaceAll, Cases) {
    const struct {
        const char* text;
        const char* from;
        const char* to;
        const char* expected;
    } cases[] = {
        {"E:\\game\\src\\main.lua", "\\", "/", "E:/game/src/main.lua"},
        {"aaa", "a", "aa", "aaaaaa"},            // the inserted text holds the searched one
        {"$(PROJDIR)x", "$(PROJDIR)", "$(PROJDIR)$(PROJDIR)", "$(PROJDIR)$(PROJDIR)x"},
        {"aaaa", "aa", "b", "bb"},
        {"a--b--c", "-", "", "abc"},
        {"abc", "x", "y", "abc"},
        {"", "a", "b", ""},
        {"abc", "", "x", "abc"},                 // an empty search text replaces nothing
        {"abcabc", "abc", "abc", "abcabc"},
    };
    // Matches are taken from left to right without overlap and inserted text is not searched
    // again: "aaaa" with "aa" to "b" gives "bb", and "aaa" with "a" to "aa" stops at six letters.
    for (const auto& c : cases) {
        std::string text = c.text;
        std::string& result = replace_all(text, c.from, c.to);
        EXPECT_EQ(c.expected, text) << c.text << " / " << c.from;
        // Compared by address: the result is the caller's own string, changed in place.
        EXPECT_EQ(&text, &result);
    }
}

}  // namespace
