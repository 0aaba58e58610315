/*
 * Exposes property files and polygon data to scripts.
 */
#include "engine/base/Properties.h"
#include "engine/core/AutoPolygon.h"
#include "engine/core/PolygonInfo.h"
#include "platform/bindings/core/core_classes.h"

namespace bindings::core {

using namespace engine;

namespace {
// Calls getString with the name alone, leaving the second argument to the C++ declaration, because
// a member pointer does not carry that default.
const char* get_string(Properties* properties, const char* name) { return properties->getString(name); }
}  // namespace

// The defaults fit only the three-argument getNamespace: a call with "a" runs as ("a", false,
// true), while a call with no arguments returns the object's own namespace.
const Class properties_class = declare<Properties>("cc.Properties", "", {
    method<overload<const char* (Properties::*)() const>(&Properties::getNamespace),
           overload<Properties* (Properties::*)(const char*, bool, bool) const>(&Properties::getNamespace)>(
        "getNamespace", defaults(false, true)),
    method<&Properties::getId>("getId"),
    method<overload<const char* (*)(Properties*, const char*)>(&get_string),
           overload<const char* (Properties::*)(const char*, const char*) const>(&Properties::getString)>("getString"),
    method<&Properties::exists>("exists"),
});

const Class auto_polygon_class = declare<AutoPolygon>("cc.AutoPolygon", "", {});

const Class polygon_info_class = declare<PolygonInfo>("cc.PolygonInfo", "", {
    method<&PolygonInfo::getTrianglesCount>("getTrianglesCount"),
});

}  // namespace bindings::core
