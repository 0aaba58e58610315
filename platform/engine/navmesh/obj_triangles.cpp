/*
 * Reads an OBJ text in one pass into flat vertex and index arrays, skipping lines that are neither
 * "v" nor "f".
 */
#include "engine/navmesh/obj_triangles.h"

#include <sstream>

namespace engine {

namespace {
// "7", "7/1" and "7/1/3" name vertex 7; negative indices count back from the last.
bool vertex_index(const std::string& word, int vertexCount, int* out) {
    std::istringstream in(word);
    int index = 0;
    // Reading stops at a slash. With 8 vertices, "8" and "-1" both give index 7; 0 is refused
    // because OBJ counts from 1.
    if (!(in >> index) || index == 0) return false;
    *out = index > 0 ? index - 1 : vertexCount + index;
    return *out >= 0 && *out < vertexCount;
}
}  // namespace

bool read_obj_triangles(const std::string& text, std::vector<float>* vertices, std::vector<int>* triangles) {
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string kind;
        words >> kind;
        if (kind == "v") {
            float x = 0, y = 0, z = 0;
            words >> x >> y >> z;
            vertices->insert(vertices->end(), {x, y, z});
        } else if (kind == "f") {
            // Counted anew for each face, so a face can use just the vertices above it.
            const int vertexCount = static_cast<int>(vertices->size() / 3);
            std::vector<int> face;
            for (std::string word; words >> word;) {
                int index = 0;
                if (!vertex_index(word, vertexCount, &index)) return false;
                face.push_back(index);
            }
            // A face a b c d gives a b c and a c d; fewer than three corners give nothing.
            for (size_t i = 2; i < face.size(); ++i) triangles->insert(triangles->end(), {face[0], face[i - 1], face[i]});
        }
    }
    return true;
}

}  // namespace engine
