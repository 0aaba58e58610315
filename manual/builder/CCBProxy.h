#pragma once

#include "engine/core/Layer.h"

namespace builder {
class CCBReader;
}

// The layer through which builder files reach script callbacks: it reads
// their graphs, as their owner when asked, names the Lua types of the nodes
// they make and hands Lua functions to their menu items and controls.
class CCBProxy : public engine::Layer {
public:
    ~CCBProxy() override;

    static CCBProxy* create();
    // Over the node loader library, autoreleased.
    builder::CCBReader* createCCBReader();
    // Null for a null reader or a null or empty name.
    engine::Node* readCCBFromFile(const char* fileName, builder::CCBReader* reader, bool setOwner);
    // Null for null; "No Support" for an object of none of the known classes.
    const char* getNodeTypeName(engine::Ref* node) const;
    // Hands `handler` to the menu item's tap, or to each control event of
    // `controlEvents` (bits 0 to 8), each kind under an id of its own. The
    // id is the caller's to give away: what no kind takes is released.
    void setCallback(engine::Ref* node, int handler, int controlEvents);
};
