#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include <windows.h>

#include "app/LaunchConfig.h"

class AppDelegate;

namespace engine {
class EventCustom;
class GLView;
}
namespace player {
class PlayerMenuItem;
}

// The desktop host of the player, one per process: reads the project's
// manifest and the command line, opens the engine's GL window at the
// configured size, position and DPI zoom, puts its own window procedure in
// front of the engine's and runs the engine's main loop.
class SimulatorWin {
public:
    static SimulatorWin* getInstance();
    // Tests only: forgets the host (closing its debug log) and its window
    // procedure; the next getInstance() makes a new one.
    static void resetInstance();

    virtual ~SimulatorWin();

    // The start-up, then the main loop; the loop's exit code.
    int hostStart();
    // The project folder from the command line and the manifest's settings into `config`.
    void readProjectSettings(LaunchConfig& config);
    // The configured zoom (values not above 0 are ignored) and the view's frame zoom.
    void applyZoom(float zoom);

    // Ends the engine's main loop.
    virtual void closeHost();
    // Starts a player at this window's place, then ends this one.
    virtual void restartHost();
    // Starts a player with this host's configuration.
    virtual void spawnPlayer();
    virtual void launchPlayerProcess(const LaunchConfig& config);
    // Starts a player with the configuration, then ends this one.
    virtual void switchToProject(const LaunchConfig& config);
    virtual int getWindowLeft();
    virtual int getWindowTop();

    // One line into the debug log, when it is open, flushed at once.
    void appendDebugLog(const std::string& text);

    // The host's menus and the listeners of their commands and of dropped
    // project folders; nothing in the player calls it.
    void buildMenus();
    // `zoomItems`: the 100 %, 75 %, 50 % and 25 % items.
    void onMenuEvent(engine::EventCustom* event, const std::vector<player::PlayerMenuItem*>& zoomItems);
    void onProjectFolderDropped(engine::EventCustom* event);
    // Asks the GL window to close.
    void requestClose();

    static std::string getExePath();
    // The executable's folder with '/' separators and no trailing '/'.
    static std::string getHostDirectory();
    // The engine's default resource root: the project folder in '/' form, or the
    // executable's "Resources/" folder when there is no project folder.
    static std::string resourceRoot(const std::string& projectFolder);
    static std::string toForwardSlashes(const std::string& path);
    // The executable's folder in UTF-8, made absolute.
    static std::string getModuleFolder();
    // The user's documents folder with '/' separators and a trailing '/'.
    static std::string getDocumentsFolder();

    LaunchConfig& launchConfig() { return _launchConfig; }
    HWND windowHandle() const { return _window; }

    // Opens the debug log when the configuration asks for one (emptied first).
    void openDebugLog();
    // Makes `window` the host's window and puts host_window_procedure in
    // front of its procedure.
    void subclassWindow(HWND window);

protected:
    SimulatorWin() = default;

private:
    LaunchConfig _launchConfig;
    HWND _window = nullptr;
    AppDelegate* _delegate = nullptr;
    FILE* _debugLog = nullptr;
};

// The window procedure in front of the engine's: app events for menu commands
// and dropped files, the debug log for WM_COPYDATA, the About dialog; every
// message then goes on to the previous procedure.
LRESULT CALLBACK host_window_procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The modal About dialog over the GL window.
void show_about_dialog();
INT_PTR CALLBACK about_dialog_procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The native window of a view, null for a view without one.
HWND native_window_of(engine::GLView* view);

// The zoom for the screen's horizontal pixels per inch: 1 below 120, 1.25
// below 144, 1.5 below 192, else 2.
float dpi_scale_for(int logPixelsX);

// The process's wide argument vector in UTF-8, the narrow text of arguments here.
std::vector<std::string> narrowed_arguments();
