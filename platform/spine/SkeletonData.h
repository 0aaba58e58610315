#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace spine {

// A named key on an animation's timeline, with the values it carries.
struct Event {
    std::string name;
    float time = 0.0f;
    int intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;
};

struct Animation {
    std::string name;
    float duration = 0.0f;
    std::vector<Event> events;  // by time
};

// The animations of one skeleton, read from a skeleton data file:
//   {"animations": {name: {"duration": s, "events": [{"time", "name", "int", "float", "string"}]}}}
// where an event's last three members may be left out.
class SkeletonData {
public:
    // Null when the file is missing or is not of that shape.
    static std::unique_ptr<SkeletonData> readJsonFile(const std::string& path);

    const Animation* findAnimation(const std::string& name) const;

private:
    std::map<std::string, Animation> _animations;
};

// The texture pages of a skeleton's attachments. Nothing is drawn, so an
// atlas is any file that reads, and nothing of it is kept.
class Atlas {
public:
    // Null when the file does not read.
    static std::unique_ptr<Atlas> createFromFile(const std::string& path);

private:
    Atlas() = default;
};

}  // namespace spine
