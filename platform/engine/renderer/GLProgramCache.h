#pragma once

#include <map>
#include <string>

namespace engine {

class GLProgram;

// The programs by name: the built-in ones, made the first time one is asked
// for while a context is current, and those added by name.
class GLProgramCache {
public:
    static GLProgramCache* getInstance();
    // Tests only: releases every program and forgets the cache.
    static void destroyInstance();

    // Null for an unknown name, and for a built-in one without a context.
    GLProgram* getGLProgram(const std::string& name);
    // Holds a reference on the program; a null program removes the name.
    void addGLProgram(GLProgram* program, const std::string& name);

private:
    GLProgramCache() = default;
    ~GLProgramCache();
    void loadDefaultGLPrograms();

    std::map<std::string, GLProgram*> _programs;
    bool _defaultsLoaded = false;
};

}  // namespace engine
