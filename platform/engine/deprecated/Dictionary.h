#pragma once

#include <string>
#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/Create.h"
#include "engine/base/Ref.h"

namespace engine {

// One entry of a __Dictionary: a text key and the object under it.
class DictElement {
public:
    DictElement(std::string key, Ref* object) : _key(std::move(key)), _object(object) {}
    const char* getStrKey() const { return _key.c_str(); }
    Ref* getObject() const { return _object; }

private:
    friend class __Dictionary;
    std::string _key;
    Ref* _object;
};

// The older reference-counted dictionary with text keys: holds one reference
// on each object and keeps its entries in the order their keys first came.
class __Dictionary : public Ref {
public:
    static __Dictionary* create() { return createAutoreleased<__Dictionary>(); }

    ~__Dictionary() override { removeAllObjects(); }
    bool init() { return true; }

    unsigned int count() const { return static_cast<unsigned int>(_elements.size()); }

    // Replaces the object under the same key, in its place; a null object is not stored.
    void setObject(Ref* object, const std::string& key) {
        if (!object) return;
        object->retain();
        auto found = _index.find(key);
        if (found != _index.end()) {
            Ref* old = _elements[found->second]._object;
            _elements[found->second]._object = object;
            old->release();
            return;
        }
        _index.emplace(key, _elements.size());
        _elements.emplace_back(key, object);
    }
    // Null when the key is absent.
    Ref* objectForKey(const std::string& key) const {
        auto found = _index.find(key);
        return found == _index.end() ? nullptr : _elements[found->second]._object;
    }
    // Releases the object under the key; later entries keep their order.
    void removeObjectForKey(const std::string& key) {
        auto found = _index.find(key);
        if (found == _index.end()) return;
        const std::size_t position = found->second;
        Ref* object = _elements[position]._object;
        _elements.erase(_elements.begin() + static_cast<std::ptrdiff_t>(position));
        _index.erase(found);
        for (auto& entry : _index)
            if (entry.second > position) --entry.second;
        object->release();
    }
    void removeAllObjects() {
        std::vector<DictElement> old;
        old.swap(_elements);
        _index.clear();
        for (DictElement& element : old) element._object->release();
    }

    std::vector<DictElement>::const_iterator begin() const { return _elements.begin(); }
    std::vector<DictElement>::const_iterator end() const { return _elements.end(); }

private:
    std::vector<DictElement> _elements;
    std::unordered_map<std::string, std::size_t> _index;
};

}  // namespace engine
