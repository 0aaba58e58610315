/*
 * Splits a command line into arguments and writes single arguments in a form that the splitter
 * reads back. Both sides share one rule: backslashes are special only in a run that ends at a
 * quote. The first word is read by simpler rules, so quote_argument's escapes are not undone
 * there.
 */
#include "command_line.h"

namespace win32::detail {

namespace {

bool is_blank(wchar_t c) { return c == L' ' || c == L'\t'; }

}  // namespace

std::vector<std::wstring> split_command_line(const std::wstring& line) {
    std::vector<std::wstring> arguments;
    const std::size_t n = line.size();
    std::size_t i = 0;

    std::wstring program;
    if (i < n && line[i] == L'"') {
        for (++i; i < n && line[i] != L'"'; ++i) program += line[i];
        // Steps over the closing quote; without one, the name runs to the end of the line.
        if (i < n) ++i;
    } else {
        for (; i < n && !is_blank(line[i]); ++i) program += line[i];
    }
    arguments.push_back(program);

    for (;;) {
        while (i < n && is_blank(line[i])) ++i;
        if (i >= n) break;
        std::wstring argument;
        bool quoted = false;
        // Blanks end an argument only outside quotes, and an unclosed quote takes in the rest of
        // the line.
        while (i < n && (quoted || !is_blank(line[i]))) {
            if (line[i] == L'\\') {
                std::size_t slashes = 0;
                while (i < n && line[i] == L'\\') ++slashes, ++i;
                if (i < n && line[i] == L'"') {
                    // Three backslashes and a quote give one backslash and a literal quote. After
                    // two, the quote is left for the next round, where it groups.
                    argument.append(slashes / 2, L'\\');
                    if (slashes % 2 == 1) argument += line[i++];
                } else {
                    argument.append(slashes, L'\\');
                }
            } else if (line[i] == L'"') {
                if (quoted && i + 1 < n && line[i + 1] == L'"') {
                    argument += L'"';
                    i += 2;
                } else {
                    quoted = !quoted;
                    ++i;
                }
            } else {
                argument += line[i++];
            }
        }
        arguments.push_back(argument);
    }
    return arguments;
}

std::wstring quote_argument(const std::wstring& argument) {
    // An empty argument needs quotes, or the splitter would find nothing there.
    if (!argument.empty() && argument.find_first_of(L" \t\"\n\v") == std::wstring::npos) return argument;
    std::wstring quoted = L"\"";
    std::size_t slashes = 0;
    for (wchar_t c : argument) {
        if (c == L'\\') {
            ++slashes;
            continue;
        }
        // Backslashes before a quote are doubled, and the quote escaped.
        quoted.append(c == L'"' ? 2 * slashes + 1 : slashes, L'\\');
        slashes = 0;
        quoted += c;
    }
    quoted.append(2 * slashes, L'\\');
    quoted += L'"';
    return quoted;
}

}  // namespace win32::detail
