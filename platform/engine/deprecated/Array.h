#pragma once

#include <cstddef>
#include <sys/types.h>
#include <vector>

#include "engine/base/Create.h"
#include "engine/base/Ref.h"

namespace engine {

// The older reference-counted array: holds one reference on each element.
class __Array : public Ref {
public:
    static __Array* create() { return createAutoreleased<__Array>(ssize_t{0}); }
    static __Array* createWithCapacity(ssize_t capacity) { return createAutoreleased<__Array>(capacity); }

    ~__Array() override { removeAllObjects(); }

    bool init(ssize_t capacity) {
        if (capacity > 0) _data.reserve(static_cast<std::size_t>(capacity));
        return true;
    }

    ssize_t count() const { return static_cast<ssize_t>(_data.size()); }
    ssize_t capacity() const { return static_cast<ssize_t>(_data.capacity()); }
    // Null for an index out of range.
    Ref* getObjectAtIndex(ssize_t index) const {
        return index >= 0 && index < count() ? _data[static_cast<std::size_t>(index)] : nullptr;
    }
    Ref* getLastObject() const { return _data.empty() ? nullptr : _data.back(); }
    bool containsObject(Ref* object) const {
        for (Ref* element : _data)
            if (element == object) return true;
        return false;
    }

    // A null object is not stored.
    void addObject(Ref* object) {
        if (!object) return;
        object->retain();
        _data.push_back(object);
    }
    void removeLastObject() {
        if (_data.empty()) return;
        Ref* last = _data.back();
        _data.pop_back();
        last->release();
    }
    void removeAllObjects() {
        std::vector<Ref*> old;
        old.swap(_data);
        for (Ref* element : old) element->release();
    }

    std::vector<Ref*>::const_iterator begin() const { return _data.begin(); }
    std::vector<Ref*>::const_iterator end() const { return _data.end(); }

private:
    std::vector<Ref*> _data;
};

}  // namespace engine
