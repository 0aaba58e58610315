#pragma once

#include <string>

#include "lib/runtime/RuntimeProtocol.h"

// The studio runtime: starts a project whose entry is a studio file, ".csd"
// (the XML project form) or ".csb" (the flat-buffer form), as the running
// scene, filling the visible size.
class RuntimeCCSImpl : public RuntimeProtocol {
public:
    static RuntimeCCSImpl* create();

    // The entry, or the manifest's start script when it is empty.
    void startEntry(const std::string& entry) override;
    void handleStartLogic(rapidjson::Document& request, rapidjson::Document& reply) override {}
    void handleReload(rapidjson::Document& request, rapidjson::Document& reply) override {}

    void loadCsd(const std::string& path);
    void loadCsb(const std::string& path);
};
