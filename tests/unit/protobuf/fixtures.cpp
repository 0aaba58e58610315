/*
 * Reads fixture files as raw bytes and builds schema environments from them, throwing when a file
 * cannot be opened or a set is rejected.
 */
#include "fixtures.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

std::string fixture(const std::string& name) {
    std::ifstream in(std::string(PB_FIXTURE_DIR) + "/" + name, std::ios::binary);
    if (!in) throw std::runtime_error("missing fixture " + name);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

PbEnv* env_with(std::initializer_list<const char*> sets) {
    PbEnv* env = pb_env_new();
    for (const char* set : sets) {
        const std::string bytes = fixture(set);
        // The slice only points into bytes, which therefore has to live through the call.
        if (pb_env_register(env, slice_of(bytes)) != 0) throw std::runtime_error(env->last_error);
    }
    return env;
}
