#pragma once

#include <cstdint>
#include <string>
#include <typeinfo>
#include <unordered_map>

// A map from text to text that also answers, quickly and repeatedly, "which
// value is recorded under the run-time type name of this type?" — the question
// every object push asks. Any call that may write moves the generation on, so
// cached answers never outlive a change.
class TypeNameMap {
public:
    using Storage = std::unordered_map<std::string, std::string>;
    using const_iterator = Storage::const_iterator;

    TypeNameMap() = default;
    // A copy would carry a generation that answers for other contents.
    TypeNameMap(const TypeNameMap&) = delete;
    TypeNameMap& operator=(const TypeNameMap&) = delete;

    std::string& operator[](const std::string& key) {
        ++_generation;
        return _map[key];
    }
    void clear() {
        ++_generation;
        _map.clear();
    }
    std::size_t erase(const std::string& key) {
        ++_generation;
        return _map.erase(key);
    }
    const_iterator find(const std::string& key) const { return _map.find(key); }
    const_iterator begin() const { return _map.begin(); }
    const_iterator end() const { return _map.end(); }
    std::size_t count(const std::string& key) const { return _map.count(key); }
    std::size_t size() const { return _map.size(); }
    bool empty() const { return _map.empty(); }
    // Moves on with every call that may write; a value pointer taken at one
    // generation keeps its text while the generation stays the same.
    std::uint64_t generation() const { return _generation; }

    // The value recorded under type.name(), or null.
    const std::string* lookup(const std::type_info& type) const {
        const CacheEntry& entry = _cache[(reinterpret_cast<std::uintptr_t>(&type) >> 4) % kCacheSize];
        if (entry.type == &type && entry.generation == _generation) return entry.value;
        return lookupUncached(type);
    }

private:
    struct CacheEntry {
        const std::type_info* type;
        const std::string* value;
        std::uint64_t generation;
    };
    static constexpr std::size_t kCacheSize = 64;

    [[gnu::noinline]] const std::string* lookupUncached(const std::type_info& type) const {
        CacheEntry& entry = _cache[(reinterpret_cast<std::uintptr_t>(&type) >> 4) % kCacheSize];
        const auto found = _map.find(type.name());
        entry = {&type, found == _map.end() ? nullptr : &found->second, _generation};
        return entry.value;
    }

    Storage _map;
    std::uint64_t _generation = 1;
    mutable CacheEntry _cache[kCacheSize] = {};
};
