#pragma once

// The modules of the engine's generated bindings, one per engine module.

#include "platform/bindings/binding_table.h"

namespace bindings {

extern const Module core_module;
extern const Module experimental_module;
extern const Module physics_module;
extern const Module simple_audio_module;
extern const Module ccb_module;
extern const Module studio_module;
extern const Module csloader_module;
extern const Module ui_module;
extern const Module ui_cc_module;
extern const Module extension_module;
extern const Module spine_module;
extern const Module the_3d_module;
extern const Module audio_engine_module;
extern const Module physics3d_module;
extern const Module navmesh_module;

// Gives every class of every module its Lua name, before members of any
// module are registered: a member may take or return a class of a module
// that registers after its own.
void declare_class_names();

}  // namespace bindings
