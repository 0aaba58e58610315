#pragma once

#include <string>

// The debug runtime's file-upload server. At every start only its upload
// folder is asked for, which heads the search paths; listening and its
// threads belong to the debugger's start.
class FileServer {
public:
    // Created on first use; the upload folder is fixed then.
    static FileServer* getInstance();
    static void dropInstance();

    // "debugruntime/" below the writable path the file utilities reported at
    // construction, with '/' separators and a trailing '/'.
    std::string getReceiveFolder() const { return _receiveFolder; }

private:
    FileServer();

    std::string _receiveFolder;
};
