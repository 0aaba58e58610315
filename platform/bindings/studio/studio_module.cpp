#include "platform/bindings/modules.h"
#include "platform/bindings/studio/studio_classes.h"

namespace bindings {

// In registration order: a base before the classes derived from it.
const Module studio_module{"ccs", "lua_engine_studio", {
    &studio::armature_data_manager_class,
    &studio::armature_class,
    &studio::armature_animation_class,
    &studio::bone_class,
    &studio::frame_class,
    &studio::event_frame_class,
    &studio::action_timeline_class,
    &studio::action_timeline_cache_class,
    &studio::gui_reader_class,
}};

const Module csloader_module{"cc", "lua_engine_csloader", {&studio::csloader_class}};

}  // namespace bindings
