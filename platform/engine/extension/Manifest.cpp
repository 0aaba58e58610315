/*
 * Reads a JSON manifest into a version, a package URL and a filtered list of asset names.
 */
#include "engine/extension/Manifest.h"

#include <rapidjson/document.h>

namespace engine {
namespace extension {

namespace {
// Splits on both slash kinds and refuses empty and ".." parts, so "a/../b" and "a//b" fail while
// "img/a.png" passes. A colon anywhere also refuses the name.
bool stays_inside(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.front() == '\\' || name.find(':') != std::string::npos)
        return false;
    size_t start = 0;
    // The bound includes size() so that "a/" yields a last, empty part and is refused.
    while (start <= name.size()) {
        const size_t end = name.find_first_of("/\\", start);
        const std::string part = name.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (part == ".." || part.empty()) return false;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return true;
}
}  // namespace

bool Manifest::parse(const std::string& json) {
    rapidjson::Document document;
    document.Parse(json.c_str(), json.size());
    if (document.HasParseError() || !document.IsObject()) return false;
    const auto version = document.FindMember("version");
    const auto package = document.FindMember("packageUrl");
    if (version == document.MemberEnd() || !version->value.IsString()) return false;
    if (package == document.MemberEnd() || !package->value.IsString()) return false;
    // Members change only once both required fields are checked, so a failed parse keeps the
    // earlier contents; a missing asset list means an empty one.
    _version = version->value.GetString();
    _packageUrl = package->value.GetString();
    _assets.clear();
    const auto assets = document.FindMember("assets");
    if (assets != document.MemberEnd() && assets->value.IsObject())
        for (const auto& asset : assets->value.GetObject())
            if (stays_inside(asset.name.GetString())) _assets.emplace_back(asset.name.GetString());
    _loaded = true;
    return true;
}

}  // namespace extension
}  // namespace engine
