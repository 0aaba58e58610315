#pragma once

#include <cstddef>

// Cuts GL's extension text into names. A blank, a comma or the end of the text
// closes a piece; the character after a closing separator is taken as the
// start of the next piece without being tested, so a doubled separator leaves
// its second one at the front of the next name, and a final separator gives
// no empty piece. `piece` gets each piece's start and length, in order.
void split_extension_text(const char* text, std::size_t length,
                          void (*piece)(void* context, const char* start, std::size_t size), void* context);
