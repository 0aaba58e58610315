/*
 * Converts text between UTF-16 and UTF-8 or the OEM code page in both directions, and covers
 * ill-formed input, short buffers and refused arguments. The two helpers use the API's pair of
 * calls: the first has no buffer and returns the needed size, the second fills a buffer of that
 * size and must return the same number. Where a failure is expected, the error code is read
 * straight after the failing call.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>

namespace {

// Passes the length explicitly, so embedded zeros are converted like other characters and no
// terminator is counted. The five bytes of "\xC3\xA9t\xC3\xA9" need three units, for example. If
// the first call returns 0, as it does for a failure or an empty input, the result is an empty
// string.
std::wstring to_wide(UINT codePage, const std::string& bytes, DWORD flags = 0) {
    int needed = MultiByteToWideChar(codePage, flags, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    std::wstring out(static_cast<std::size_t>(needed), L'\0');
    if (needed > 0) {
        EXPECT_EQ(needed, MultiByteToWideChar(codePage, flags, bytes.data(), static_cast<int>(bytes.size()),
                                              out.data(), needed));
    }
    return out;
}

std::string to_bytes(UINT codePage, const std::wstring& wide) {
    // The last two arguments stay null because UTF-8 refuses a default character and a used flag,
    // as BadArgumentsFail shows.
    int needed = WideCharToMultiByte(codePage, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0,
                                     nullptr, nullptr);
    std::string out(static_cast<std::size_t>(needed), '\0');
    if (needed > 0) {
        EXPECT_EQ(needed, WideCharToMultiByte(codePage, 0, wide.data(), static_cast<int>(wide.size()), out.data(),
                                              needed, nullptr, nullptr));
    }
    return out;
}

struct RoundTrip {
    const char* label;
    std::string utf8;
    std::wstring utf16;
};

TEST(TextConversion, Utf8AndUtf16RoundTrip) {
    const RoundTrip cases[] = {
        {"ascii", "main.lua", L"main.lua"},
        {"two bytes", "\xC3\xA9t\xC3\xA9", L"\u00E9t\u00E9"},
        {"three bytes", "\xE6\x96\x87\xE4\xBB\xB6", L"\u6587\u4EF6"},
        {"surrogate pair", "\xF0\x9F\x98\x80", std::wstring{wchar_t(0xD83D), wchar_t(0xDE00)}},
        {"embedded zero", std::string("a\0b", 3), std::wstring(L"a\0b", 3)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.utf16, to_wide(CP_UTF8, c.utf8)) << c.label;
        EXPECT_EQ(c.utf8, to_bytes(CP_UTF8, c.utf16)) << c.label;
    }
}

TEST(TextConversion, IllFormedUtf8BecomesReplacementCharacters) {
    // The number of replacement characters follows from how far a sequence was valid. E6 96 is a
    // good start that breaks off, so both bytes become one U+FFFD. ED can't be followed by A0, nor
    // F4 by 90, so there each byte is replaced by itself: three and four characters.
    const struct {
        const char* label;
        std::string utf8;
        std::wstring utf16;
    } cases[] = {
        {"lone continuation", "a\x80z", L"a\uFFFDz"},
        {"truncated sequence", "a\xE6\x96z", L"a\uFFFDz"},
        {"overlong slash", "\xC0\xAF", L"\uFFFD\uFFFD"},
        {"encoded surrogate", "\xED\xA0\x80", L"\uFFFD\uFFFD\uFFFD"},
        {"above U+10FFFF", "\xF4\x90\x80\x80", L"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"truncated at end", "ok\xF0\x9F", L"ok\uFFFD"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.utf16, to_wide(CP_UTF8, c.utf8)) << c.label;
        SetLastError(0);
        // With the strict flag the same input fails as a whole, even when only the size is asked
        // for.
        EXPECT_EQ(0, MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, c.utf8.data(),
                                         static_cast<int>(c.utf8.size()), nullptr, 0))
            << c.label;
        EXPECT_EQ(static_cast<DWORD>(ERROR_NO_UNICODE_TRANSLATION), GetLastError()) << c.label;
    }
}

TEST(TextConversion, UnpairedSurrogateBecomesReplacementCharacter) {
    std::wstring lone{L'a', wchar_t(0xD800), L'b'};
    // The lone unit D800 becomes EF BF BD, the UTF-8 form of U+FFFD. The literal is split because
    // "b" is a hex digit and would be read as part of the escape.
    EXPECT_EQ("a\xEF\xBF\xBD" "b", to_bytes(CP_UTF8, lone));
    EXPECT_EQ(0, WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, lone.data(), 3, nullptr, 0, nullptr, nullptr));
    EXPECT_EQ(static_cast<DWORD>(ERROR_NO_UNICODE_TRANSLATION), GetLastError());
}

TEST(TextConversion, MinusOneCountsTheTerminatingZero) {
    wchar_t wide[8] = {};
    EXPECT_EQ(4, MultiByteToWideChar(CP_UTF8, 0, "abc", -1, wide, 8));
    EXPECT_EQ(std::wstring(L"abc"), wide);
    char bytes[8];
    // The filling shows whether the terminating zero was written: without it, the string read back
    // would go on with x's. The result 3 is the two bytes of U+00E9 and that zero.
    std::fill(std::begin(bytes), std::end(bytes), 'x');
    EXPECT_EQ(3, WideCharToMultiByte(CP_UTF8, 0, L"\u00E9", -1, bytes, 8, nullptr, nullptr));
    EXPECT_EQ(std::string("\xC3\xA9"), bytes);
}

TEST(TextConversion, TooSmallBufferWritesWholeCharactersAndFails) {
    // The x's show which places the failing call left alone.
    char bytes[4] = {'x', 'x', 'x', 'x'};
    SetLastError(0);
    // "a" then a three-byte character: only "a" fits in two bytes.
    EXPECT_EQ(0, WideCharToMultiByte(CP_UTF8, 0, L"a\u6587", 2, bytes, 2, nullptr, nullptr));
    EXPECT_EQ(static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER), GetLastError());
    EXPECT_EQ('a', bytes[0]);
    EXPECT_EQ('x', bytes[1]);

    wchar_t wide[2] = {L'x', L'x'};
    // After "a" one unit is free, but U+1F600 needs two. The pair is not split, so the second
    // place keeps its x.
    EXPECT_EQ(0, MultiByteToWideChar(CP_UTF8, 0, "a\xF0\x9F\x98\x80", 5, wide, 2));
    EXPECT_EQ(static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER), GetLastError());
    EXPECT_EQ(L'a', wide[0]);
    EXPECT_EQ(L'x', wide[1]);
}

TEST(TextConversion, BadArgumentsFail) {
    wchar_t wide[4];
    char bytes[4];
    BOOL used = FALSE;
    // The calls are kept as lambdas so that each runs inside the loop, after the last error was
    // cleared and just before it is read.
    const struct {
        const char* label;
        std::function<int()> call;
        DWORD error;
    } cases[] = {
        {"null input", [&] { return MultiByteToWideChar(CP_UTF8, 0, nullptr, 3, wide, 4); }, ERROR_INVALID_PARAMETER},
        {"zero count", [&] { return MultiByteToWideChar(CP_UTF8, 0, "abc", 0, wide, 4); }, ERROR_INVALID_PARAMETER},
        {"unknown code page", [&] { return MultiByteToWideChar(1252, 0, "abc", 3, wide, 4); },
         ERROR_INVALID_PARAMETER},
        {"unknown flag", [&] { return MultiByteToWideChar(CP_UTF8, 0x2, "abc", 3, wide, 4); }, ERROR_INVALID_FLAGS},
        {"output size without buffer", [&] { return MultiByteToWideChar(CP_UTF8, 0, "abc", 3, nullptr, 4); },
         ERROR_INVALID_PARAMETER},
        {"default char with UTF-8", [&] { return WideCharToMultiByte(CP_UTF8, 0, L"a", 1, bytes, 4, "?", nullptr); },
         ERROR_INVALID_PARAMETER},
        {"used flag with UTF-8", [&] { return WideCharToMultiByte(CP_UTF8, 0, L"a", 1, bytes, 4, nullptr, &used); },
         ERROR_INVALID_PARAMETER},
        {"negative count", [&] { return WideCharToMultiByte(CP_OEMCP, 0, L"a", -2, bytes, 4, nullptr, nullptr); },
         ERROR_INVALID_PARAMETER},
    };
    for (const auto& c : cases) {
        SetLastError(0);
        EXPECT_EQ(0, c.call()) << c.label;
        EXPECT_EQ(c.error, GetLastError()) << c.label;
    }
}

TEST(TextConversion, OemCodePageIs437) {
    // Box drawing, accented letters and Greek from the upper half.
    std::string oem = "ok \x81\x82\xC9\xCD\xBB\xE0\xE1\xFB";
    std::wstring wide = L"ok \u00FC\u00E9\u2554\u2550\u2557\u03B1\u00DF\u221A";
    EXPECT_EQ(wide, to_wide(CP_OEMCP, oem));
    EXPECT_EQ(oem, to_bytes(CP_OEMCP, wide));

    std::string all;
    // The counter is an int because an unsigned char could never reach 256 and the loop would not
    // end. Getting all 255 bytes back shows that no two of them share a character.
    for (int b = 1; b < 256; ++b) all.push_back(static_cast<char>(b));
    EXPECT_EQ(all, to_bytes(CP_OEMCP, to_wide(CP_OEMCP, all)));
}

TEST(TextConversion, OemUnmappableCharactersTakeTheDefault) {
    char bytes[8] = {};
    BOOL used = FALSE;
    // The surrogate pair counts as one character and takes one default, so five units give four
    // bytes.
    std::wstring wide{L'a', wchar_t(0x6587), wchar_t(0xD83D), wchar_t(0xDE00), L'b'};
    EXPECT_EQ(4, WideCharToMultiByte(CP_OEMCP, 0, wide.data(), 5, bytes, 8, nullptr, &used));
    EXPECT_EQ(std::string("a??b"), std::string(bytes, 4));
    EXPECT_TRUE(used);

    EXPECT_EQ(2, WideCharToMultiByte(CP_OEMCP, 0, L"a\u6587", 2, bytes, 8, "#", &used));
    EXPECT_EQ(std::string("a#"), std::string(bytes, 2));

    // The flag was TRUE after the first call, so this shows that a conversion without replacements
    // sets it back to FALSE.
    EXPECT_EQ(2, WideCharToMultiByte(CP_OEMCP, 0, L"ab", 2, bytes, 8, nullptr, &used));
    EXPECT_FALSE(used);
}

}  // namespace
