/*
 * Turns the text of an armature config into plain data structs. read_armature_config parses the
 * document and hands each entry to read_armature, which hands movements to read_movement and those
 * hand events to read_frame_event. A false from any level passes straight up, so one malformed
 * entry rejects the whole text. No state is kept between calls.
 */
#include "engine/studio/ArmatureData.h"

#include <algorithm>

#include <rapidjson/document.h>

namespace engine::studio {

namespace {

using Json = rapidjson::Value;

// The member test must come first: rapidjson's operator[] asserts on a key the object lacks.
bool is_string(const Json& object, const char* key) { return object.HasMember(key) && object[key].IsString(); }
bool is_int(const Json& object, const char* key) { return object.HasMember(key) && object[key].IsInt(); }

bool read_frame_event(const Json& json, FrameEventData* out) {
    if (!json.IsObject() || !is_string(json, "bone") || !is_int(json, "frame") || !is_string(json, "event"))
        return false;
    out->bone = json["bone"].GetString();
    out->frame = json["frame"].GetInt();
    out->event = json["event"].GetString();
    return true;
}

bool read_movement(const Json& json, MovementData* out) {
    if (!json.IsObject() || !is_string(json, "name") || !is_int(json, "duration")) return false;
    out->name = json["name"].GetString();
    out->duration = json["duration"].GetInt();
    // Unlike the required fields, a missing or non-boolean "loop" does not fail the file; it reads
    // as false.
    out->loop = json.HasMember("loop") && json["loop"].IsBool() && json["loop"].GetBool();
    if (json.HasMember("frameEvents")) {
        if (!json["frameEvents"].IsArray()) return false;
        for (const Json& event : json["frameEvents"].GetArray()) {
            out->frameEvents.emplace_back();
            if (!read_frame_event(event, &out->frameEvents.back())) return false;
        }
    }
    // Puts events in frame order while those on the same frame keep their file order: frames 5, 2,
    // 5 become 2, then the first 5, then the second.
    std::stable_sort(out->frameEvents.begin(), out->frameEvents.end(),
                     [](const FrameEventData& a, const FrameEventData& b) { return a.frame < b.frame; });
    return true;
}

bool read_armature(const Json& json, float frameRate, ArmatureData* out) {
    if (!json.IsObject() || !is_string(json, "name")) return false;
    out->name = json["name"].GetString();
    out->frameRate = frameRate;
    if (json.HasMember("bones")) {
        if (!json["bones"].IsArray()) return false;
        for (const Json& bone : json["bones"].GetArray()) {
            if (!bone.IsString()) return false;
            out->bones.push_back(bone.GetString());
        }
    }
    if (json.HasMember("movements")) {
        if (!json["movements"].IsArray()) return false;
        for (const Json& movement : json["movements"].GetArray()) {
            out->movements.emplace_back();
            if (!read_movement(movement, &out->movements.back())) return false;
        }
    }
    return true;
}

}  // namespace

// With duplicate names the first movement wins. The pointer points into the movements vector, so
// it lasts only while that vector is unchanged.
const MovementData* ArmatureData::getMovement(const std::string& movementName) const {
    for (const MovementData& movement : movements)
        if (movement.name == movementName) return &movement;
    return nullptr;
}

bool read_armature_config(const std::string& text, std::vector<ArmatureData>* armatures) {
    rapidjson::Document document;
    document.Parse(text.c_str(), text.size());
    if (document.HasParseError() || !document.IsObject() || !document.HasMember("armatures") ||
        !document["armatures"].IsArray())
        return false;
    // One rate serves every armature of the file, 60 when none is given. Zero or a negative rate
    // fails the read.
    float frameRate = 60.0f;
    if (document.HasMember("frameRate")) {
        if (!document["frameRate"].IsNumber() || !(document["frameRate"].GetFloat() > 0.0f)) return false;
        frameRate = document["frameRate"].GetFloat();
    }
    // Entries gather in a local vector that replaces the caller's only after the last one
    // succeeds, so a failed read leaves the caller's vector as it was.
    std::vector<ArmatureData> read;
    for (const Json& armature : document["armatures"].GetArray()) {
        read.emplace_back();
        if (!read_armature(armature, frameRate, &read.back())) return false;
    }
    *armatures = std::move(read);
    return true;
}

}  // namespace engine::studio
