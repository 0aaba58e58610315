#pragma once

#include <string>
#include <utility>
#include <vector>

namespace engine::studio {

// What a JSON node file holds:
//   {"node": {"type": "Node"|"Sprite"|"Layer", "name", "children": [...]},
//    "timeline": {"duration": frames, "frameRate": 60, "events": [{"frame", "event"}]}}
// where "name", "children" and the timeline may be left out.
struct NodeFileNode {
    std::string type;
    std::string name;
    std::vector<NodeFileNode> children;
};

struct NodeFileTimeline {
    int duration = 0;
    float frameRate = 60.0f;
    std::vector<std::pair<int, std::string>> events;  // frame, event
};

struct NodeFile {
    NodeFileNode node;
    bool hasTimeline = false;
    NodeFileTimeline timeline;
};

// False when the file is missing or not of that shape.
bool read_node_file(const std::string& filename, NodeFile* file);

}  // namespace engine::studio
