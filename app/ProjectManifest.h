#pragma once

#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "app/ScreenPreset.h"
#include "engine/math/Size.h"

// The project's own settings from its "config.json"; one per process.
class ProjectManifest : public std::vector<ScreenPreset> {
public:
    // Made on first use and loaded from the "config.json" the file utilities find.
    static ProjectManifest* getInstance();
    static void dropInstance();

    // An empty path means the "config.json" the file utilities find. Values the
    // file names replace the current ones; its screen sizes are appended.
    void loadManifest(const std::string& path);

    engine::Size getStartViewSize() const { return _startViewSize; }
    void setStartViewSize(const engine::Size& size) { _startViewSize = size; }
    std::string getProjectTitle() const { return _title; }
    std::string getStartScript() const { return _entryScript; }
    void setStartScript(const std::string& script) { _entryScript = script; }
    bool prefersLandscape() const { return _landscape; }
    bool keepsWindowOnTop() const { return _windowOnTop; }

    int getConsoleListenPort() const { return _consolePort; }
    void setConsoleListenPort(int port);
    int getUploadListenPort() const { return _uploadPort; }
    void setUploadListenPort(int port);
    int getDebugListenPort() const { return _debugPort; }
    void setDebugListenPort(int port);

    const std::string& getListenAddress() const { return _bindAddress; }
    void setListenAddress(const std::string& address) { _bindAddress = address; }

    int countScreenSizes() const { return static_cast<int>(size()); }
    ScreenPreset getScreenSizeAt(int index) const { return at(static_cast<std::size_t>(index)); }

    const rapidjson::Document& getDocument() const { return _document; }

private:
    ProjectManifest() = default;
    void applyInitialSettings(const rapidjson::Value& settings);
    void appendScreenSizes(const rapidjson::Value& sizes);

    engine::Size _startViewSize{960.0f, 640.0f};
    std::string _title = "simulator";
    std::string _entryScript;
    bool _landscape = true;
    bool _windowOnTop = false;
    int _consolePort = 6010;
    int _uploadPort = 6020;
    int _debugPort = 1024;
    std::string _bindAddress;
    rapidjson::Document _document;
};
