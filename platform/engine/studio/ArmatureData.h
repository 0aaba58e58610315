#pragma once

#include <string>
#include <vector>

namespace engine::studio {

struct FrameEventData {
    std::string bone;
    int frame = 0;
    std::string event;
};

// One movement of an armature: `duration` frames, played once or looping,
// with the events its bones raise at given frames.
struct MovementData {
    std::string name;
    int duration = 0;
    bool loop = false;
    std::vector<FrameEventData> frameEvents;  // by frame
};

struct ArmatureData {
    std::string name;
    float frameRate = 60.0f;
    std::vector<std::string> bones;
    std::vector<MovementData> movements;

    const MovementData* getMovement(const std::string& movementName) const;
};

// The armatures of one armature config file:
//   {"frameRate": 60, "armatures": [{"name", "bones": [...],
//     "movements": [{"name", "duration": frames, "loop", "frameEvents": [{"bone", "frame", "event"}]}]}]}
// False when the text is not of that shape. Touches nothing shared: any thread may read.
bool read_armature_config(const std::string& text, std::vector<ArmatureData>* armatures);

}  // namespace engine::studio
