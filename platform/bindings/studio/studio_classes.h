#pragma once

// The class tables of the studio module and of the scene loader, one file per family.

#include "platform/bindings/binding_table.h"

namespace bindings::studio {

extern const Class armature_data_manager_class;
extern const Class armature_class;
extern const Class armature_animation_class;
extern const Class bone_class;
extern const Class frame_class;
extern const Class event_frame_class;
extern const Class action_timeline_class;
extern const Class action_timeline_cache_class;
extern const Class gui_reader_class;
extern const Class csloader_class;

}  // namespace bindings::studio
