/*
 * Reads a JSON node file into plain structs: a required tree of nodes and an optional timeline.
 * Both helpers check each member's presence and type before using it, and any mismatch fails the
 * whole file.
 */
#include "engine/studio/NodeFile.h"

#include <rapidjson/document.h>

#include "engine/platform/FileUtils.h"

namespace engine::studio {

namespace {

using Json = rapidjson::Value;

// Recurses into the children, so one bad node at any depth rejects the tree. The type is required;
// a missing name keeps the struct's default, but a name that is not a string is an error.
bool read_node(const Json& json, NodeFileNode* out) {
    if (!json.IsObject() || !json.HasMember("type") || !json["type"].IsString()) return false;
    out->type = json["type"].GetString();
    if (json.HasMember("name")) {
        if (!json["name"].IsString()) return false;
        out->name = json["name"].GetString();
    }
    if (json.HasMember("children")) {
        if (!json["children"].IsArray()) return false;
        for (const Json& child : json["children"].GetArray()) {
            out->children.emplace_back();
            if (!read_node(child, &out->children.back())) return false;
        }
    }
    return true;
}

// Only the duration is required, as an integer. A missing frame rate keeps the struct's default,
// and events stay in file order, not sorted by frame.
bool read_timeline(const Json& json, NodeFileTimeline* out) {
    if (!json.IsObject() || !json.HasMember("duration") || !json["duration"].IsInt()) return false;
    out->duration = json["duration"].GetInt();
    if (json.HasMember("frameRate")) {
        if (!json["frameRate"].IsNumber()) return false;
        out->frameRate = json["frameRate"].GetFloat();
    }
    if (json.HasMember("events")) {
        if (!json["events"].IsArray()) return false;
        for (const Json& event : json["events"].GetArray()) {
            if (!event.IsObject() || !event.HasMember("frame") || !event["frame"].IsInt() ||
                !event.HasMember("event") || !event["event"].IsString())
                return false;
            out->events.emplace_back(event["frame"].GetInt(), event["event"].GetString());
        }
    }
    return true;
}

}  // namespace

bool read_node_file(const std::string& filename, NodeFile* file) {
    if (filename.empty()) return false;
    const std::string text = FileUtils::getInstance()->getStringFromFile(filename);
    rapidjson::Document document;
    document.Parse(text.c_str(), text.size());
    if (document.HasParseError() || !document.IsObject() || !document.HasMember("node")) return false;
    // Filled locally and moved out at the end, so the caller's struct is unchanged on failure.
    NodeFile read;
    if (!read_node(document["node"], &read.node)) return false;
    if (document.HasMember("timeline")) {
        // Set by the member's presence alone. A "timeline" of null therefore does not count as
        // absent: read_timeline rejects it and the file fails.
        read.hasTimeline = true;
        if (!read_timeline(document["timeline"], &read.timeline)) return false;
    }
    *file = std::move(read);
    return true;
}

}  // namespace engine::studio
