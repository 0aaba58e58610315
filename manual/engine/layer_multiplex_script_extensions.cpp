#include "engine/core/LayerMultiplex.h"
#include "manual/binding_kit.h"
#include "manual/engine/core_extras_registrations.h"

using namespace engine;

namespace {

int create(lua_State* L, binding::Checks& check) {
    const int argc = check.argc();
    if (argc < 1) check.wrong_count("cc.LayerMultiplex:create", 1);
    Vector<Ref*> objects;
    if (!read_args_as_object_vector(L, argc, &objects)) check.fail("error in tolua_engine_LayerMultiplex_create \n");
    // Only layers can be multiplexed; other engine objects are left out.
    Vector<Layer*> layers;
    for (Ref* object : objects)
        if (auto* layer = dynamic_cast<Layer*>(object)) layers.pushBack(layer);
    push_object(L, "cc.LayerMultiplex", LayerMultiplex::createWithArray(layers));
    return 1;
}

}  // namespace

void register_layer_multiplex_extensions(lua_State* L) {
    binding::extend_class(L, "cc.LayerMultiplex", {{"create", binding::bound<create>}});
}
