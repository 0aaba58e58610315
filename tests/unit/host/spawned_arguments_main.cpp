// Stands in for a started player: writes its arguments after the program's
// name, one per line, to the file named by HOST_TEST_SPAWN_FILE (whole, by a
// rename, so a reader sees all of it or nothing).
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
    const char* target = std::getenv("HOST_TEST_SPAWN_FILE");
    if (!target) return 2;
    const std::string partial = std::string(target) + ".partial";
    {
        std::ofstream out(partial, std::ios::binary);
        for (int i = 1; i < argc; ++i) out << argv[i] << '\n';
    }
    return std::rename(partial.c_str(), target) == 0 ? 0 : 1;
}
