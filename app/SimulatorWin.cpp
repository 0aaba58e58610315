/*
 * Starts the desktop player and runs it until the engine's loop returns. hostStart() fills one
 * launch configuration in layers, first the manifest's values, then the command line, then a lone
 * project argument, and derives the engine's paths and the window's size, zoom and place from it.
 * The window must exist before the director gets its view and before the host's window procedure
 * goes in front of the engine's. The host pointer and the previous procedure are globals, since
 * Win32 calls that procedure without an object.
 */
#include "app/SimulatorWin.h"

#include <commctrl.h>

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "app/AppDelegate.h"
#include "app/PathText.h"
#include "app/ProjectManifest.h"
#include "app/host_window_state.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLViewImpl.h"
#include "lib/runtime/DebugRuntime.h"
#include "player/PlayerWin.h"

SimulatorWin* host_instance = nullptr;
// Written by subclassWindow() and read by host_window_procedure for each message it passes on. One
// slot is enough for the single window the host subclasses.
WNDPROC previous_window_procedure = nullptr;

namespace {

constexpr int codeIdeMode = 2;

// A project folder named relative to the working directory at start is made
// absolute: the engine would take a relative search path below the
// executable's resource root, where nothing of the project is.
void make_project_folder_absolute(LaunchConfig& config) {
    const std::string folder = config.getProjectFolder();
    if (folder.empty() || config.isAbsolutePath(folder)) return;
    // With a null buffer _fullpath allocates the result itself, so it is released here with free.
    // If it fails it returns null and the folder stays as it was given.
    if (char* absolute = _fullpath(nullptr, folder.c_str(), 0)) {
        config.setProjectFolder(absolute);
        std::free(absolute);
    }
}

// A configured coordinate as a window coordinate: values beyond the range of int give its
// nearest end, where a plain conversion would be undefined.
int window_coordinate(float value) {
    // The clamp works in double because INT_MAX has no exact float form. A configured 3e9 becomes
    // 2147483647.
    const double limited = std::clamp(static_cast<double>(value), static_cast<double>(INT_MIN),
                                      static_cast<double>(INT_MAX));
    return static_cast<int>(limited);
}

}  // namespace

SimulatorWin* SimulatorWin::getInstance() {
    if (!host_instance) host_instance = new SimulatorWin();
    return host_instance;
}

void SimulatorWin::resetInstance() {
    // The destructor closes the debug log and deletes the delegate. Clearing both globals
    // afterwards keeps the window procedure from reaching a deleted host.
    delete host_instance;
    host_instance = nullptr;
    previous_window_procedure = nullptr;
}

SimulatorWin::~SimulatorWin() {
    delete _delegate;
    _delegate = nullptr;
    if (_debugLog) std::fclose(_debugLog);
}

std::vector<std::string> narrowed_arguments() {
    std::vector<std::string> arguments;
    for (int i = 0; i < __argc; ++i) arguments.push_back(wide_to_utf8(__wargv[i]));
    return arguments;
}

float dpi_scale_for(int logPixelsX) {
    // Tested from the largest threshold down, so the first match is the highest step reached: 150
    // pixels per inch fails 192, passes 144 and gives 1.5.
    if (logPixelsX >= 192) return 2.0f;
    if (logPixelsX >= 144) return 1.5f;
    if (logPixelsX >= 120) return 1.25f;
    return 1.0f;
}

void SimulatorWin::readProjectSettings(LaunchConfig& config) {
    // A throwaway configuration that serves to find the project folder, and through it the
    // manifest. The folder is not copied into `config`; hostStart() gets it by parsing the
    // arguments again.
    LaunchConfig scratch;
    const std::vector<std::string> arguments = narrowed_arguments();
    if (arguments.size() >= 2) {
        // A first argument that begins with '/' is taken as the folder before the options are
        // parsed. Index 0 is the program itself, hence the check for at least two arguments.
        if (arguments[1].compare(0, 1, "/") == 0) scratch.setProjectFolder(arguments[1]);
        scratch.parseArguments(arguments);
        make_project_folder_absolute(scratch);
    }
    // Must come before ProjectManifest::getInstance(): its first use loads the "config.json" that
    // the file utilities find, and they search from this root.
    engine::FileUtils::getInstance()->setDefaultResourceRootPath(toForwardSlashes(scratch.getProjectFolder()));

    ProjectManifest* manifest = ProjectManifest::getInstance();
    manifest->loadManifest(scratch.getProjectFolder() + "config.json");
    config.setConsoleListenPort(manifest->getConsoleListenPort());
    config.setUploadListenPort(manifest->getUploadListenPort());
    config.setViewSize(manifest->getStartViewSize());
    if (manifest->prefersLandscape())
        config.makeWideView();
    else
        config.makeTallView();
    config.setEntryScript(manifest->getStartScript());
}

int SimulatorWin::hostStart() {
    INITCOMMONCONTROLSEX controls = {};
    controls.dwSize = sizeof(controls);
    controls.dwICC = 0xFF;
    InitCommonControlsEx(&controls);

    readProjectSettings(_launchConfig);
    const std::vector<std::string> arguments = narrowed_arguments();
    // Parsed after the manifest's values are in place, so that what the command line sets replaces
    // them.
    _launchConfig.parseArguments(arguments);
    // A lone argument names the project, unless it is an option.
    if (_launchConfig.getProjectFolder().empty() && arguments.size() == 2 && arguments[1].compare(0, 1, "-") != 0) {
        _launchConfig.setProjectFolder(arguments[1]);
        _launchConfig.setDebuggerMode(codeIdeMode);
    }
    // Has to happen before the working directory changes below, because a relative folder is
    // resolved against the directory the player was started in.
    make_project_folder_absolute(_launchConfig);
    for (const std::string& option : LaunchConfig::unknownOptions(arguments))
        engine::log("unknown option %s; the options are %s", option.c_str(), LaunchConfig::knownOptions().c_str());
    const std::string projectFolder = toForwardSlashes(_launchConfig.getProjectFolder());
    if (!projectFolder.empty() && !engine::FileUtils::getInstance()->isDirectoryExist(projectFolder))
        engine::log("the project folder %s does not exist", projectFolder.c_str());

    _delegate = new AppDelegate();
    DebugRuntime::getInstance()->adoptLaunchConfig(_launchConfig);
    // Opened before SetCurrentDirectoryA, as fopen resolves a relative log path against the
    // current directory.
    openDebugLog();
    SetCurrentDirectoryA(_launchConfig.getProjectFolder().c_str());

    // The engine gets '/' paths; relative search paths ("src", "res") resolve inside the project.
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // Replaces the root that readProjectSettings() set for finding the manifest. Without a project
    // folder this one points to the executable's "Resources/" folder.
    files->setDefaultResourceRootPath(resourceRoot(_launchConfig.getProjectFolder()));
    files->setWritablePath(toForwardSlashes(_launchConfig.getWritableFolderPath()));

    HDC screen = GetDC(nullptr);
    const float dpiScale = dpi_scale_for(GetDeviceCaps(screen, LOGPIXELSX));
    ReleaseDC(nullptr, screen);

    engine::Size frame = _launchConfig.getViewSize();
    float frameZoom = 1.0f;
    // The DPI scale goes either into the frame or into the zoom, not into both. For a 960x640 view
    // at 144 pixels per inch, the retina case opens a 1440x960 frame with zoom 1, the other a
    // 960x640 frame with zoom 1.5.
    if (_launchConfig.getRetinaDisplay()) {
        frame.width *= dpiScale;
        frame.height *= dpiScale;
    } else {
        frameZoom = dpiScale;
    }
    ProjectManifest* manifest = ProjectManifest::getInstance();
    manifest->setStartViewSize(frame);
    const std::string viewName = manifest->getProjectTitle();

    set_default_context_attributes();
    // The window keeps its size: the view does not follow resizing.
    engine::GLViewImpl* view = engine::GLViewImpl::createWithRect(
        viewName, engine::Rect(0, 0, frame.width, frame.height), frameZoom, false);
    if (!view) {
        engine::log("the player's window cannot be opened");
        return 1;
    }
    _window = native_window_of(view);
    player::PlayerWin::createForWindow(_window);
    // Lets the window receive WM_DROPFILES, which host_window_procedure turns into an
    // "APP.EVENT.DROP" event.
    DragAcceptFiles(_window, TRUE);

    engine::Director* director = engine::Director::getInstance();
    director->setOpenGLView(view);
    director->setAnimationInterval(1.0f / 60);
    // Follows setOpenGLView() because applyZoom() asks the director for the view; without one it
    // would just record the zoom in the configuration.
    if (!_launchConfig.getProjectFolder().empty()) applyZoom(_launchConfig.getViewZoom());

    const engine::Vec2 position = _launchConfig.getWindowPosition();
    // The window is moved when both coordinates are nonzero; otherwise it stays where it was
    // opened. MoveWindow also wants a size, so the current one is measured and passed back
    // unchanged.
    if (position.x != 0 && position.y != 0) {
        RECT rect;
        GetWindowRect(_window, &rect);
        MoveWindow(_window, window_coordinate(position.x), window_coordinate(position.y), rect.right - rect.left,
                   rect.bottom - rect.top, FALSE);
    }
    files->addSearchPath(getHostDirectory(), false);
    files->setPopupNotify(false);

    engine::Application* application = engine::Application::getInstance();
    subclassWindow(_window);
    return application->run();
}

void SimulatorWin::openDebugLog() {
    if (_launchConfig.getWriteDebugLog()) _debugLog = std::fopen(_launchConfig.getDebugLogPath().c_str(), "w");
}

void SimulatorWin::subclassWindow(HWND window) {
    _window = window;
    // SetWindowLongW returns the procedure it replaces, which is kept so that messages can be
    // passed on. Subclassing the same window twice would store host_window_procedure as its own
    // predecessor, and each message would then recurse without end.
    previous_window_procedure = reinterpret_cast<WNDPROC>(
        SetWindowLongW(window, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&host_window_procedure)));
}

void SimulatorWin::applyZoom(float zoom) {
    _launchConfig.setViewZoom(zoom);
    if (engine::GLView* view = engine::Director::getInstance()->getOpenGLView()) view->setFrameZoomFactor(zoom);
}

int SimulatorWin::getWindowLeft() {
    // Starts zeroed, so that 0 is returned when GetWindowRect fails, as it does before there is a
    // window.
    RECT rect = {};
    GetWindowRect(_window, &rect);
    return rect.left;
}

int SimulatorWin::getWindowTop() {
    RECT rect = {};
    GetWindowRect(_window, &rect);
    return rect.top;
}
