#pragma once

#include <functional>
#include <map>
#include <string>

namespace engine {

class Ref;

// Makes engine objects by class name, for readers of files that name the
// classes of their objects.
class ObjectFactory {
public:
    using InstanceFunc = std::function<Ref*()>;

    struct TInfo {
        TInfo() = default;
        TInfo(const std::string& type, const InstanceFunc& function) : _class(type), _func(function) {}

        std::string _class;
        InstanceFunc _func;
    };

    static ObjectFactory* getInstance();

    // A later type of the same name takes the place of the earlier one.
    void registerType(const TInfo& info);
    void unregisterType(const std::string& type) { _types.erase(type); }
    bool isTypeRegistered(const std::string& type) const { return _types.count(type) != 0; }
    // A new object (autoreleased by its creation function), or null for a
    // name without a type.
    Ref* createObject(const std::string& type);

private:
    ObjectFactory() = default;

    std::map<std::string, TInfo> _types;
};

}  // namespace engine
