/*
 * Wraps a hash table of object pointers so that each stored entry owns one reference. Inserting
 * and copying retain, erasing and clearing release, and moving hands the references over without
 * touching the counts. A release may run a destructor that reaches back into the map, so entries
 * leave the storage first and are released last. Iteration follows the hash table and has no fixed
 * order.
 */
#pragma once

#include <cstddef>
#include <sys/types.h>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"

namespace engine {

// A hashed map from keys to engine objects; holds one reference on each value
// for as long as it is stored.
template <class K, class V>
class Map {
    static_assert(std::is_pointer<V>::value, "Map holds pointers to engine objects");
    using Storage = std::unordered_map<K, V>;

public:
    using iterator = typename Storage::iterator;
    using const_iterator = typename Storage::const_iterator;

    Map() = default;
    Map(const Map& other) : _data(other._data) { retainAll(); }
    // The source is cleared explicitly because a moved-from container may still hold entries,
    // which its destructor would release a second time.
    Map(Map&& other) noexcept : _data(std::move(other._data)) { other._data.clear(); }
    ~Map() { clear(); }

    Map& operator=(const Map& other) {
        if (this != &other) {
            // The copy retains the new values; after the swap its destructor releases the old
            // ones.
            Map copy(other);
            _data.swap(copy._data);
        }
        return *this;
    }
    Map& operator=(Map&& other) noexcept {
        if (this != &other) {
            // The old values must be released here, as assigning over the storage would drop the
            // pointers without releasing them.
            clear();
            _data = std::move(other._data);
            other._data.clear();
        }
        return *this;
    }

    iterator begin() { return _data.begin(); }
    iterator end() { return _data.end(); }
    const_iterator begin() const { return _data.begin(); }
    const_iterator end() const { return _data.end(); }

    ssize_t size() const { return static_cast<ssize_t>(_data.size()); }
    bool empty() const { return _data.empty(); }

    std::vector<K> keys() const {
        std::vector<K> result;
        result.reserve(_data.size());
        for (const auto& entry : _data) result.push_back(entry.first);
        return result;
    }
    std::vector<K> keys(V object) const {
        std::vector<K> result;
        // Looks at every entry, so an object stored under two keys yields both.
        for (const auto& entry : _data)
            if (entry.second == object) result.push_back(entry.first);
        return result;
    }

    // The stored object, null when the key is absent.
    V at(const K& key) const {
        auto it = _data.find(key);
        return it == _data.end() ? nullptr : it->second;
    }
    iterator find(const K& key) { return _data.find(key); }
    const_iterator find(const K& key) const { return _data.find(key); }

    // Stores the object under the key, replacing (and releasing) an earlier one.
    void insert(const K& key, V object) {
        ENGINE_ASSERT(object != nullptr, "Map cannot hold a null object");
        if (!object) return;
        // Retaining before the old value is released keeps an object alive when it is inserted
        // again under its own key: a count of 1 goes to 2 and back to 1, not to 0.
        object->retain();
        auto it = _data.find(key);
        if (it == _data.end()) {
            _data.emplace(key, object);
            return;
        }
        V old = it->second;
        it->second = object;
        old->release();
    }

    ssize_t erase(const K& key) {
        auto it = _data.find(key);
        if (it == _data.end()) return 0;
        erase(it);
        return 1;
    }
    iterator erase(const_iterator position) {
        // Saved first, because erasing invalidates the iterator.
        V object = position->second;
        iterator next = _data.erase(position);
        object->release();
        return next;
    }
    void clear() {
        Storage released;
        released.swap(_data);
        for (auto& entry : released) entry.second->release();
    }

private:
    void retainAll() {
        for (auto& entry : _data) entry.second->retain();
    }

    Storage _data;
};

}  // namespace engine
