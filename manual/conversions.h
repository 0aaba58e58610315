#pragma once

// Every conversion between Lua values and engine values.
#include "manual/container_conversions.h"
#include "manual/font_conversions.h"
#include "manual/legacy_container_conversions.h"
#include "manual/lua_type_names.h"
#include "manual/record_conversions.h"
#include "manual/scalar_conversions.h"
#include "manual/value_conversions.h"
