#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// A properties file: "name = value" lines inside braced namespaces
// ("material box { ... }"), "//" comments. Not reference counted: whoever
// creates one deletes it, and it deletes its namespaces.
class Properties {
public:
    // The file's top level; null when it is missing or malformed.
    static Properties* createNonRefCounted(const std::string& url);
    Properties(const Properties&) = delete;
    Properties& operator=(const Properties&) = delete;
    ~Properties();

    // The namespace's name ("material") and id ("box"); empty at the top level.
    const char* getNamespace() const { return _namespace.c_str(); }
    const char* getId() const { return _id.c_str(); }
    // The direct namespace with that id, or with that name when `searchNames`;
    // with `recurse`, the first such namespace at any depth. Owned by this one.
    Properties* getNamespace(const char* id, bool searchNames = false, bool recurse = true) const;
    // The property's value, or `defaultValue`.
    const char* getString(const char* name, const char* defaultValue = nullptr) const;
    bool exists(const char* name) const;

    // Tests only: how many exist.
    static int liveCount();

private:
    Properties();
    bool parse(const std::vector<std::string>& lines, std::size_t* next, int depth);

    std::string _namespace;
    std::string _id;
    std::vector<std::pair<std::string, std::string>> _properties;
    std::vector<std::unique_ptr<Properties>> _namespaces;
};

}  // namespace engine
