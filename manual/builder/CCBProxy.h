#pragma once

#include "engine/core/Layer.h"

// The layer through which builder files reach script callbacks.
class CCBProxy : public engine::Layer {};
