#pragma once

// The class tables of the extension module, one file per small family.

#include "platform/bindings/binding_table.h"

namespace bindings::extension {

extern const Class scroll_view_class;
extern const Class table_view_cell_class;
extern const Class table_view_class;
extern const Class control_class;
extern const Class assets_manager_class;
extern const Class manifest_class;
extern const Class assets_manager_ex_class;
extern const Class event_assets_manager_ex_class;
extern const Class event_listener_assets_manager_ex_class;
extern const Class particle_system_3d_class;
extern const Class particle_pool_class;

}  // namespace bindings::extension
