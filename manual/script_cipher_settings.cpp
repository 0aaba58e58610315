/*
 * Turns two build macros into views that own no storage.
 */
#include "manual/script_cipher_settings.h"

std::string_view script_cipher_key() { return PLAYER_SCRIPT_KEY; }

std::string_view script_cipher_sign() { return PLAYER_SCRIPT_SIGN; }
