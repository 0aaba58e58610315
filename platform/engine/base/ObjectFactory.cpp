#include "engine/base/ObjectFactory.h"

namespace engine {

ObjectFactory* ObjectFactory::getInstance() {
    static ObjectFactory factory;
    return &factory;
}

void ObjectFactory::registerType(const TInfo& info) { _types[info._class] = info; }

Ref* ObjectFactory::createObject(const std::string& type) {
    const auto found = _types.find(type);
    if (found == _types.end() || !found->second._func) return nullptr;
    // A copy: the creation function may register types while it runs.
    const InstanceFunc create = found->second._func;
    return create();
}

}  // namespace engine
