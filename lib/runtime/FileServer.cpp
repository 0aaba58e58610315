#include "lib/runtime/FileServer.h"

#include "engine/platform/FileUtils.h"
#include "lib/runtime/replace_all.h"

namespace {
FileServer* instance = nullptr;
}

FileServer* FileServer::getInstance() {
    if (!instance) instance = new FileServer();
    return instance;
}

void FileServer::dropInstance() {
    delete instance;
    instance = nullptr;
}

FileServer::FileServer() {
    _receiveFolder = engine::FileUtils::getInstance()->getWritablePath() + "debugruntime/";
    replace_all(_receiveFolder, "\\", "/");
    if (_receiveFolder.back() != '/') _receiveFolder += '/';
}
