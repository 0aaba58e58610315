#pragma once

#include <string>

#include <rapidjson/document.h>

// A project runtime of one kind: it starts a project's entry and takes the
// IDE's project commands. Every operation does nothing unless a runtime
// gives it work.
class RuntimeProtocol {
public:
    virtual ~RuntimeProtocol() = default;

    virtual void finishRuntime() {}
    virtual void startEntry(const std::string& entry) {}
    // The console commands "start-logic", "clearcompile", "precompile" and
    // "reload"; a runtime may add members to the reply.
    virtual void handleStartLogic(rapidjson::Document& request, rapidjson::Document& reply) {}
    virtual void handleClearCompile(rapidjson::Document& request, rapidjson::Document& reply) {}
    virtual void handlePrecompile(rapidjson::Document& request, rapidjson::Document& reply) {}
    virtual void handleReload(rapidjson::Document& request, rapidjson::Document& reply) {}
    // The console command "remove", once per file, before the file goes.
    virtual void handleRemovedFile(const std::string& fileName) {}

    void assignProjectFolder(const std::string& folder) { _projectFolder = folder; }
    std::string projectFolder() const { return _projectFolder; }

private:
    std::string _projectFolder;
};
