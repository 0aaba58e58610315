#pragma once

#include <shlobj.h>
#include <windows.h>

#include "player/PlayerFileDialogServiceProtocol.h"

namespace player {

// The common open and save dialogs and the folder browser, owned by a Win32
// window. An empty directory stands for the current one.
class PlayerFileDialogServiceWin : public PlayerFileDialogServiceProtocol {
public:
    explicit PlayerFileDialogServiceWin(HWND owner) : _owner(owner) {}

    std::string pickFile(const std::string& title, const std::string& directory,
                         const std::string& filter) override;
    std::vector<std::string> pickFiles(const std::string& title, const std::string& directory,
                                       const std::string& filter) override;
    std::string pickSaveFile(const std::string& title, const std::string& path) override;
    std::string pickDirectory(const std::string& title, const std::string& directory) override;

    // The Win32 filter list: "description (patterns)", zero, "patterns",
    // zero for each entry (commas in the patterns become ';'), one more zero;
    // "All Files (*.*)" and "*.*" for an empty filter.
    static std::wstring buildFilterList(const std::string& filter);
    // Selects the folder that `data` names once the browser is initialised.
    static int CALLBACK browse_folder_callback(HWND browser, UINT message, LPARAM lParam, LPARAM data);

private:
    std::vector<std::string> runOpenDialog(const std::string& title, const std::string& directory,
                                           const std::string& filter, bool several);

    HWND _owner;
};

}  // namespace player
