#pragma once

#include <cstddef>
#include <string>
#include <sys/types.h>
#include <vector>

#include "engine/base/Create.h"
#include "engine/base/Ref.h"

namespace engine {

// The older reference-counted array: holds one reference on each element. An
// index outside the elements (outside 0 to count for an insertion) is ignored:
// a getter gives null and a change does nothing. Where a removal's releaseObj
// is false the array's reference passes to the caller.
class __Array : public Ref {
public:
    static constexpr ssize_t kMaxReserved = 1 << 16;

    static __Array* create() { return createAutoreleased<__Array>(ssize_t{0}); }
    static __Array* createWithCapacity(ssize_t capacity) { return createAutoreleased<__Array>(capacity); }
    // Null for a null object.
    static __Array* createWithObject(Ref* object);
    // A copy of the other array's elements; empty for a null array.
    static __Array* createWithArray(__Array* other);
    // The array of an XML property list whose root is an array: strings,
    // integers, reals and booleans as __String, __Integer, __Double and
    // __Bool, nested arrays as arrays, dictionaries as __Dictionary; null when
    // the file is missing or is no such list.
    static __Array* createWithContentsOfFile(const std::string& fileName);

    ~__Array() override { removeAllObjects(); }

    // The capacity is a hint: beyond kMaxReserved the array grows as it fills.
    bool init(ssize_t capacity) {
        if (capacity > 0) _data.reserve(static_cast<std::size_t>(capacity < kMaxReserved ? capacity : kMaxReserved));
        return true;
    }

    ssize_t count() const { return static_cast<ssize_t>(_data.size()); }
    ssize_t capacity() const { return static_cast<ssize_t>(_data.capacity()); }
    // -1 when the object is not held.
    ssize_t getIndexOfObject(Ref* object) const;
    Ref* getObjectAtIndex(ssize_t index) const { return isIndex(index) ? _data[at(index)] : nullptr; }
    Ref* getLastObject() const { return _data.empty() ? nullptr : _data.back(); }
    Ref* getRandomObject() const;
    bool containsObject(Ref* object) const { return getIndexOfObject(object) >= 0; }
    // The same elements in the same order; false for a null array.
    bool isEqualToArray(__Array* other) const { return other && other->_data == _data; }

    // A null object is not stored.
    void addObject(Ref* object) { insertObject(object, count()); }
    void addObjectsFromArray(__Array* other);
    void insertObject(Ref* object, ssize_t index);

    void removeLastObject(bool releaseObj = true) { removeObjectAtIndex(count() - 1, releaseObj); }
    void removeObject(Ref* object, bool releaseObj = true) { removeObjectAtIndex(getIndexOfObject(object), releaseObj); }
    void removeObjectAtIndex(ssize_t index, bool releaseObj = true);
    void removeObjectsInArray(__Array* other);
    void removeAllObjects();
    // Removes by moving the last element into the freed place.
    void fastRemoveObject(Ref* object) { fastRemoveObjectAtIndex(getIndexOfObject(object)); }
    void fastRemoveObjectAtIndex(ssize_t index);

    void exchangeObject(Ref* object1, Ref* object2) {
        exchangeObjectAtIndex(getIndexOfObject(object1), getIndexOfObject(object2));
    }
    void exchangeObjectAtIndex(ssize_t index1, ssize_t index2);
    void replaceObjectAtIndex(ssize_t index, Ref* object, bool releaseObj = true);
    void reverseObjects();
    void reduceMemoryFootprint() { _data.shrink_to_fit(); }

    std::vector<Ref*>::const_iterator begin() const { return _data.begin(); }
    std::vector<Ref*>::const_iterator end() const { return _data.end(); }

private:
    bool isIndex(ssize_t index) const { return index >= 0 && index < count(); }
    static std::size_t at(ssize_t index) { return static_cast<std::size_t>(index); }

    std::vector<Ref*> _data;
};

}  // namespace engine
