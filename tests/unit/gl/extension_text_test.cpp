/*
 * Checks how a GL extension list is cut into names. A helper gathers the pieces passed to the
 * splitter's callback, and a table compares them with the expected names.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "manual/gl/gl_extension_text.h"

namespace {

std::vector<std::string> split(const char* text) {
    std::vector<std::string> pieces;
    split_extension_text(text, std::strlen(text),
                         [](void* context, const char* start, std::size_t size) {
                             // The piece points into the whole text, so its size marks the end.
                             static_cast<std::vector<std::string>*>(context)->emplace_back(start, size);
                         },
                         &pieces);
    return pieces;
}

struct SplitCase {
    const char* text;
    std::vector<std::string> pieces;
};

TEST(ExtensionText, CutsAtBlanksAndCommasAndTakesTheCharacterAfterASeparatorIntoTheNextName) {
    const SplitCase cases[] = {
        {"GL_A GL_B ", {"GL_A", "GL_B"}},
        {"GL_A,GL_B", {"GL_A", "GL_B"}},
        {"GL_A  GL_B ", {"GL_A", " GL_B"}},
        {"GL_A GL_B", {"GL_A", "GL_B"}},
        {"GL_A, GL_B ", {"GL_A", " GL_B"}},
        {"GL_A", {"GL_A"}},
    };
    // In "GL_A  GL_B " the first blank cuts and the second opens the next name, giving " GL_B".
    // The trailing blank adds no empty piece.
    for (const SplitCase& c : cases) EXPECT_EQ(c.pieces, split(c.text)) << '"' << c.text << '"';
}

}  // namespace
