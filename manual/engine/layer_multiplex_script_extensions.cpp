#include "engine/core/LayerMultiplex.h"
#include "manual/binding_kit.h"
#include "manual/engine/core_extras_registrations.h"

using namespace engine;

namespace {

int create(lua_State* L, binding::Checks& check) {
    const int argc = check.argc();
    if (argc < 1) check.wrong_count("cc.LayerMultiplex:create", 1);
    // A user datum that is no engine object (a file handle, a value class) is
    // an error; engine objects that are no layers are left out.
    for (int index = 2; index <= argc + 1; ++index)
        if (lua_isuserdata(L, index) && !is_usertype_arg(L, index, "cc.Ref", 0))
            check.fail("error in tolua_engine_LayerMultiplex_create \n");
    Vector<Layer*> layers;
    read_args_as_object_vector(L, argc, "cc.Layer", &layers);
    push_object(L, "cc.LayerMultiplex", LayerMultiplex::createWithArray(layers));
    return 1;
}

}  // namespace

void register_layer_multiplex_extensions(lua_State* L) {
    binding::extend_class(L, "cc.LayerMultiplex", {{"create", binding::bound<create>}});
}
