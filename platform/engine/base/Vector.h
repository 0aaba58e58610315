/*
 * Pairs each slot of a std::vector of pointers with one retain() and one release(), so an object
 * listed twice holds two references. Removal takes the pointer out of `_data` before releasing it,
 * because the release may destroy the object. Moving and swapping carry the references along
 * without touching the counts. Null objects and bad indexes are asserted, then ignored or answered
 * with null or end().
 */
#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <sys/types.h>
#include <type_traits>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"

namespace engine {

// An ordered list of engine objects that holds one reference on each element
// for as long as the element is in the list.
template <class T>
class Vector {
    static_assert(std::is_pointer<T>::value, "Vector holds pointers to engine objects");

public:
    using iterator = typename std::vector<T>::iterator;
    using const_iterator = typename std::vector<T>::const_iterator;

    Vector() = default;
    explicit Vector(ssize_t capacity) { reserve(capacity); }
    Vector(std::initializer_list<T> list) {
        for (T object : list) pushBack(object);
    }
    Vector(const Vector& other) : _data(other._data) { retainAll(); }
    // The references travel with the pointers; an emptied source cannot release them a second time
    // in its destructor.
    Vector(Vector&& other) noexcept : _data(std::move(other._data)) { other._data.clear(); }
    ~Vector() { clear(); }

    Vector& operator=(const Vector& other) {
        if (this != &other) {
            // The copy retains the new elements before the old ones are released at the end of
            // this block, so an object in both lists keeps a reference throughout.
            Vector copy(other);
            swap(copy);
        }
        return *this;
    }
    Vector& operator=(Vector&& other) noexcept {
        if (this != &other) {
            clear();
            _data = std::move(other._data);
            other._data.clear();
        }
        return *this;
    }
    void swap(Vector& other) noexcept { _data.swap(other._data); }

    iterator begin() { return _data.begin(); }
    iterator end() { return _data.end(); }
    const_iterator begin() const { return _data.begin(); }
    const_iterator end() const { return _data.end(); }

    ssize_t size() const { return static_cast<ssize_t>(_data.size()); }
    bool empty() const { return _data.empty(); }
    ssize_t capacity() const { return static_cast<ssize_t>(_data.capacity()); }
    void reserve(ssize_t n) {
        if (n > 0) _data.reserve(static_cast<std::size_t>(n));
    }

    T at(ssize_t index) const {
        ENGINE_ASSERT(index >= 0 && index < size(), "Vector index out of range");
        return index >= 0 && index < size() ? _data[static_cast<std::size_t>(index)] : nullptr;
    }
    T front() const { return _data.empty() ? nullptr : _data.front(); }
    T back() const { return _data.empty() ? nullptr : _data.back(); }

    // Index of the first occurrence, -1 when absent.
    ssize_t getIndex(T object) const {
        auto it = std::find(_data.begin(), _data.end(), object);
        return it == _data.end() ? -1 : static_cast<ssize_t>(it - _data.begin());
    }
    bool contains(T object) const { return getIndex(object) >= 0; }

    void pushBack(T object) {
        ENGINE_ASSERT(object != nullptr, "Vector cannot hold a null object");
        if (!object) return;
        object->retain();
        _data.push_back(object);
    }
    void pushBack(const Vector& other) {
        // Iterates over a temporary copy, because appending a list to itself would otherwise
        // invalidate the iterators of the loop. [a, b] appended to itself becomes [a, b, a, b].
        for (T object : Vector(other)) pushBack(object);
    }
    void insert(ssize_t index, T object) {
        ENGINE_ASSERT(object != nullptr, "Vector cannot hold a null object");
        ENGINE_ASSERT(index >= 0 && index <= size(), "Vector insert index out of range");
        // An index equal to size() is allowed and appends.
        if (!object || index < 0 || index > size()) return;
        object->retain();
        _data.insert(_data.begin() + index, object);
    }
    void replace(ssize_t index, T object) {
        ENGINE_ASSERT(object != nullptr && index >= 0 && index < size(), "Vector replace out of range");
        if (!object || index < 0 || index >= size()) return;
        // Retained before the old element is released: if `object` already sits at this index, the
        // opposite order could destroy it.
        object->retain();
        T old = _data[static_cast<std::size_t>(index)];
        _data[static_cast<std::size_t>(index)] = object;
        old->release();
    }

    void popBack() {
        if (_data.empty()) return;
        T last = _data.back();
        _data.pop_back();
        last->release();
    }
    // `position` must point at an element, as end() is not checked for. The result is the element
    // after the removed one.
    iterator erase(iterator position) {
        T object = *position;
        iterator next = _data.erase(position);
        object->release();
        return next;
    }
    iterator erase(ssize_t index) {
        ENGINE_ASSERT(index >= 0 && index < size(), "Vector erase index out of range");
        if (index < 0 || index >= size()) return end();
        return erase(_data.begin() + index);
    }
    // Removes the first occurrence (or all of them) of the object.
    void eraseObject(T object, bool removeAll = false) {
        // Each pass searches again from the start, since erasing invalidates the iterator:
        // removing all a from [a, b, a] goes through [b, a] to [b]. After a release `object` may
        // be gone, but the search only compares its address.
        do {
            auto it = std::find(_data.begin(), _data.end(), object);
            if (it == _data.end()) return;
            erase(it);
        } while (removeAll);
    }
    void clear() {
        // Releasing may destroy objects whose destructors touch this list.
        std::vector<T> released;
        released.swap(_data);
        for (T object : released) object->release();
    }

    bool equals(const Vector& other) const { return _data == other._data; }

private:
    // Pointers copied straight into `_data` carry no references until this has run.
    void retainAll() {
        for (T object : _data) object->retain();
    }

    std::vector<T> _data;
};

}  // namespace engine
