#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {
namespace extension {

// A JSON manifest: {"version": text, "packageUrl": text, "assets": {name: {...}, ...}}.
// Asset names that would leave the storage folder ("..", absolute) are left out.
class Manifest : public Ref {
public:
    // False when the text is no manifest.
    bool parse(const std::string& json);
    bool isLoaded() const { return _loaded; }
    const std::string& getVersion() const { return _version; }
    const std::string& getPackageUrl() const { return _packageUrl; }
    const std::vector<std::string>& getAssetNames() const { return _assets; }

private:
    bool _loaded = false;
    std::string _version;
    std::string _packageUrl;
    std::vector<std::string> _assets;
};

}  // namespace extension
}  // namespace engine
