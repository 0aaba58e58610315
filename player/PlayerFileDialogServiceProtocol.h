#pragma once

#include <string>
#include <vector>

#include "player/PlayerServiceProtocol.h"

namespace player {

// Choosing files and folders. Filters are entries separated by ';', each a
// description and patterns separated by '|' (or patterns alone), the
// patterns separated by ','. Paths are UTF-8; a cancel gives "" or no paths.
class PlayerFileDialogServiceProtocol : public PlayerServiceProtocol {
public:
    ~PlayerFileDialogServiceProtocol() override = default;

    virtual std::string pickFile(const std::string& title, const std::string& directory,
                                 const std::string& filter) = 0;
    virtual std::vector<std::string> pickFiles(const std::string& title, const std::string& directory,
                                               const std::string& filter) = 0;
    virtual std::string pickSaveFile(const std::string& title, const std::string& path) = 0;
    virtual std::string pickDirectory(const std::string& title, const std::string& directory) = 0;
};

}  // namespace player
