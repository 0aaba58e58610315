#pragma once

#include <map>
#include <string>

#include "engine/base/Ref.h"

namespace engine {

// How a node's vertex attributes are fed to its program: per attribute name,
// the pointer settings the renderer hands to glVertexAttribPointer.
class GLProgramState : public Ref {
public:
    struct VertexAttribPointer {
        int size;
        unsigned int type;
        bool normalized;
        int stride;
        // An address in client memory, or an offset into the bound buffer.
        void* pointer;
    };

    static GLProgramState* create();

    // A setting for a name replaces the earlier one.
    void setVertexAttribPointer(const std::string& name, int size, unsigned int type, bool normalized, int stride,
                                void* pointer);
    // The setting kept for the name, or null.
    const VertexAttribPointer* getVertexAttribPointer(const std::string& name) const;

private:
    std::map<std::string, VertexAttribPointer> _attribPointers;
};

}  // namespace engine
