/*
 * Walks the text once and passes each piece to the callback as a pointer into the text, copying
 * nothing.
 */
#include "manual/gl/gl_extension_text.h"

void split_extension_text(const char* text, std::size_t length,
                          void (*piece)(void* context, const char* start, std::size_t size), void* context) {
    std::size_t start = 0;
    std::size_t i = 0;
    while (i <= length) {
        if (i == length || text[i] == ' ' || text[i] == ',') {
            // Empty text gives one piece of size 0.
            piece(context, text + start, i - start);
            start = i + 1;
            i += 2;
        } else {
            ++i;
        }
    }
}
