#pragma once

// The class tables of the extension module, one file per small family.

#include "platform/bindings/binding_table.h"

namespace bindings::extension {

extern const Class scroll_view_class;
extern const Class table_view_cell_class;
extern const Class table_view_class;
extern const Class control_class;

}  // namespace bindings::extension
