/*
 * Holds plain values with two ways through them. Reading, parseArguments looks each argument up in
 * the options table, whose entries mostly call the setters below, so command-line values meet the
 * same checks as values set in code. Writing, writeArguments picks settings by the bits of a mask,
 * and buildCommandLine joins them with blanks. The two listening ports have no option, so they do
 * not travel to another process this way.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/math/Size.h"
#include "engine/math/Vec2.h"

// The settings one player process runs with: read from the command line,
// written back as a command line for another player process. Folder paths use
// backslashes and end with one; paths inside the project folder are kept
// relative to the placeholder "$(PROJDIR)".
class LaunchConfig {
public:
    // Leaves the entry script and the writable folder as "$(PROJDIR)\", because normalizing treats
    // an empty path as relative to the project folder.
    LaunchConfig();

    std::string getProjectFolder() const { return _projectFolder; }
    void setProjectFolder(const std::string& folder);

    std::string getEntryScript() const { return _entryScript; }
    // With no entry script set, this gives the project folder itself.
    std::string getEntryScriptPath() const { return fromProjectMacro(_entryScript); }
    void setEntryScript(const std::string& script);

    std::string getWritableFolder() const { return _writableFolder; }
    std::string getWritableFolderPath() const { return fromProjectMacro(_writableFolder); }
    void setWritableFolder(const std::string& folder);

    std::string getPackagePathList() const { return _packagePathList; }
    // Stores the list as given; it is put in normal form only when normalizePaths next runs, for
    // example through another path setter.
    void setPackagePathList(const std::string& list) { _packagePathList = list; }
    void appendPackagePath(const std::string& path);
    std::vector<std::string> splitPackagePaths() const;
    std::string getPackagePathExpanded() const;

    engine::Size getViewSize() const { return _viewSize; }
    void setViewSize(const engine::Size& size);
    // A square view is neither wide nor tall.
    bool isWideView() const { return _viewSize.width > _viewSize.height; }
    bool isTallView() const { return _viewSize.height > _viewSize.width; }
    void swapViewSides();
    void makeTallView();
    void makeWideView();

    float getViewZoom() const { return _viewZoom; }
    void setViewZoom(float zoom);

    bool getConsoleShown() const { return _consoleShown; }
    void setConsoleShown(bool shown) { _consoleShown = shown; }
    bool getReservedFlag() const { return _reservedFlag; }
    void setReservedFlag(bool flag) { _reservedFlag = flag; }

    bool getWriteDebugLog() const { return _writeDebugLog; }
    // Separate from the log's name: the "-write-debug-log" option sets both, while setDebugLogName
    // alone turns nothing on.
    void setWriteDebugLog(bool write) { _writeDebugLog = write; }
    void setDebugLogName(const std::string& name) { _debugLogName = name; }
    std::string getDebugLogPath() const;

    engine::Vec2 getWindowPosition() const { return _windowPosition; }
    void setWindowPosition(const engine::Vec2& position) { _windowPosition = position; }

    int getDebuggerMode() const { return _debuggerMode; }
    void setDebuggerMode(int mode) { _debuggerMode = mode; }

    int getConsoleListenPort() const { return _consolePort; }
    void setConsoleListenPort(int port) { _consolePort = port; }
    int getUploadListenPort() const { return _uploadPort; }
    void setUploadListenPort(int port) { _uploadPort = port; }
    const std::string& getListenAddress() const { return _bindAddress; }
    void setListenAddress(const std::string& address) { _bindAddress = address; }

    const std::vector<std::string>& getSearchPathList() const { return _searchPaths; }
    void setSearchPathList(const std::vector<std::string>& paths) { _searchPaths = paths; }
    const std::vector<std::string>& getFirstSearchPathList() const { return _firstSearchPaths; }
    void setFirstSearchPathList(const std::vector<std::string>& paths) { _firstSearchPaths = paths; }

    bool getAppMenuFlag() const { return _appMenu; }
    bool getResizableWindow() const { return _resizableWindow; }
    bool getRetinaDisplay() const { return _retinaDisplay; }

    // Arguments that name no option are skipped. An option that takes a value uses the next
    // argument whatever it looks like, even one that begins with '-'. Settings not mentioned keep
    // their values, and a repeated option is applied again in order.
    void parseArguments(const std::vector<std::string>& arguments);
    // The arguments after the program's name that begin with '-' but name no option, in order.
    static std::vector<std::string> unknownOptions(const std::vector<std::string>& arguments);
    // The names of every option, comma-separated, for messages.
    static std::string knownOptions();
    // Each bit of the mask allows one option, which is still left out when its setting has nothing
    // to pass on: 0x0003 gives "-workdir" and "-entry", the first only if a project folder is set.
    // Paths come out already quoted for a command line, and parseArguments does not strip quotes,
    // so the list is not meant to be handed straight back to it.
    std::vector<std::string> writeArguments(unsigned int mask) const;
    // A mask of 0 gives an empty line.
    std::string buildCommandLine(unsigned int mask) const;

    // Can be run repeatedly; text already in normal form stays the same.
    void normalizePaths();
    void loadLanguageData(const std::string& path);
    bool checkPaths() const;

    // Looks at the text only, not at the disk.
    bool isAbsolutePath(const std::string& path) const;
    // Expects backslashes in the path and a project folder that ends with one, as normalizePaths
    // arranges.
    std::string toProjectMacro(const std::string& path) const;
    // A relative path without the placeholder is returned unchanged, not joined to the project
    // folder.
    std::string fromProjectMacro(const std::string& path) const;
    static std::string quotePath(const std::string& path);

private:
    // Defined beside the options table, so adding an option does not touch this header.
    struct Option;
    static const std::vector<Option>& options();
    // Matches the whole name exactly and gives null for anything else. The pointer refers to a
    // static table, so it stays valid.
    static const Option* findOption(const std::string& argument);

    std::string _projectFolder;
    std::string _entryScript;
    std::string _packagePathList;
    std::string _writableFolder;
    engine::Size _viewSize{960.0f, 640.0f};
    float _viewZoom = 1.0f;
    bool _consoleShown = true;
    bool _reservedFlag = false;
    bool _writeDebugLog = false;
    engine::Vec2 _windowPosition;
    // 2 is written as "codeide" and 3 as "studio"; with other values no "-debugger" option is
    // written.
    int _debuggerMode = 0;
    bool _appMenu = true;
    bool _resizableWindow = false;
    bool _retinaDisplay = false;
    std::string _debugLogName = "debug.log";
    int _consolePort = 6010;
    int _uploadPort = 6020;
    // While empty, no "-listen" option is written.
    std::string _bindAddress;
    std::vector<std::string> _searchPaths;
    std::vector<std::string> _firstSearchPaths;
};
