/*
 * Loads animations and their event keys from JSON, all or nothing: one malformed animation or
 * event makes the whole load return null. Parsing fills a map that the data object owns, and
 * lookups hand out pointers into it. The atlas loader only tests that its file can be read.
 */
#include "spine/SkeletonData.h"

#include <algorithm>

#include <rapidjson/document.h>

#include "engine/base/Data.h"
#include "engine/platform/FileUtils.h"

namespace spine {

namespace {

bool read_event(const rapidjson::Value& json, Event* event) {
    // The order of the tests matters, because RapidJSON's operator[] needs the member to exist and
    // the getters need the matching type.
    if (!json.IsObject() || !json.HasMember("time") || !json["time"].IsNumber() || !json.HasMember("name") ||
        !json["name"].IsString())
        return false;
    event->time = json["time"].GetFloat();
    event->name = json["name"].GetString();
    // The optional values are lenient: a member of the wrong type, such as 2.5 for "int", is
    // ignored and the default stays.
    if (json.HasMember("int") && json["int"].IsInt()) event->intValue = json["int"].GetInt();
    if (json.HasMember("float") && json["float"].IsNumber()) event->floatValue = json["float"].GetFloat();
    if (json.HasMember("string") && json["string"].IsString()) event->stringValue = json["string"].GetString();
    return true;
}

bool read_animation(const std::string& name, const rapidjson::Value& json, Animation* animation) {
    if (!json.IsObject() || !json.HasMember("duration") || !json["duration"].IsNumber()) return false;
    animation->name = name;
    animation->duration = json["duration"].GetFloat();
    // A missing list means no events, while one that is not an array is an error.
    if (json.HasMember("events")) {
        if (!json["events"].IsArray()) return false;
        for (const rapidjson::Value& key : json["events"].GetArray()) {
            Event event;
            if (!read_event(key, &event)) return false;
            animation->events.push_back(event);
        }
    }
    // Keys may come in any order in the file; those with equal times keep their file order.
    std::stable_sort(animation->events.begin(), animation->events.end(),
                     [](const Event& a, const Event& b) { return a.time < b.time; });
    return true;
}

}  // namespace

std::unique_ptr<SkeletonData> SkeletonData::readJsonFile(const std::string& path) {
    if (path.empty()) return nullptr;
    const std::string text = engine::FileUtils::getInstance()->getStringFromFile(path);
    rapidjson::Document document;
    document.Parse(text.c_str(), text.size());
    // Empty text is a parse error in RapidJSON, so it ends here as well.
    if (document.HasParseError() || !document.IsObject() || !document.HasMember("animations") ||
        !document["animations"].IsObject())
        return nullptr;
    std::unique_ptr<SkeletonData> data(new SkeletonData());
    for (const auto& member : document["animations"].GetObject()) {
        const std::string name = member.name.GetString();
        // The animation is filled in place in the map; on failure the partly built data is freed
        // with its owner.
        if (!read_animation(name, member.value, &data->_animations[name])) return nullptr;
    }
    return data;
}

const Animation* SkeletonData::findAnimation(const std::string& name) const {
    const auto found = _animations.find(name);
    // The map does not move its elements, so the pointer holds as long as the data object and the
    // entry do.
    return found == _animations.end() ? nullptr : &found->second;
}

std::unique_ptr<Atlas> Atlas::createFromFile(const std::string& path) {
    if (path.empty()) return nullptr;
    if (engine::FileUtils::getInstance()->getDataFromFile(path).isNull()) return nullptr;
    // The constructor is private, so std::make_unique could not be used here.
    return std::unique_ptr<Atlas>(new Atlas());
}

}  // namespace spine
