#pragma once

#include "engine/base/Ref.h"

namespace studio {

// A widget reader defined by a script, for widget classes of the script's own.
class CustomGUIReader : public engine::Ref {};

}  // namespace studio
