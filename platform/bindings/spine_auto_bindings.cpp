#include "platform/bindings/auto_bindings.h"
#include "platform/bindings/binding_table.h"
#include "spine/SkeletonAnimation.h"
#include "spine/SkeletonRenderer.h"

namespace {

const bindings::Module& spine_module() {
    static const bindings::Module module = [] {
        bindings::Module m("sp", "lua_engine_spine");
        m.add<spine::SkeletonRenderer>("sp.SkeletonRenderer", "cc.Node", {});
        m.add<spine::SkeletonAnimation>("sp.SkeletonAnimation", "sp.SkeletonRenderer", {});
        return m;
    }();
    return module;
}

}  // namespace

int register_spine_auto_bindings(lua_State* L) {
    spine_module().registerInto(L);
    return 1;
}
