#pragma once

#include <string_view>

// The key and the sign of enciphered game scripts: settings of the build
// (PLAYER_SCRIPT_KEY, PLAYER_SCRIPT_SIGN). Never log them.
std::string_view script_cipher_key();
std::string_view script_cipher_sign();
