#pragma once

#include <cstddef>

namespace engine {

// A text that never changes, such as an event's phase name. Only a character
// array (a literal or an entry of a static table) makes one, never a pointer
// that may point at changing or freed memory: the stack keeps the Lua string of
// each fixed text by the text's address.
class FixedText {
public:
    template <std::size_t N>
    constexpr FixedText(const char (&text)[N]) : _text(text) {}

    constexpr const char* c_str() const { return _text; }

private:
    const char* _text;
};

}  // namespace engine
