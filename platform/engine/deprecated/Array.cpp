/*
 * Changes the array while keeping its one reference per stored element: an object is retained on
 * the way in, and removal releases it unless the caller takes that reference over. Removals take
 * the element out of the vector before releasing it, so a destructor run by the release finds the
 * array already updated.
 */
#include "engine/deprecated/Array.h"

#include <algorithm>
#include <random>

namespace engine {

__Array* __Array::createWithObject(Ref* object) {
    if (!object) return nullptr;
    __Array* array = create();
    array->addObject(object);
    return array;
}

__Array* __Array::createWithArray(__Array* other) {
    __Array* array = createWithCapacity(other ? other->count() : 0);
    array->addObjectsFromArray(other);
    return array;
}

ssize_t __Array::getIndexOfObject(Ref* object) const {
    // Compares pointers and finds the first match, so removeObject() takes out one occurrence of a
    // duplicate.
    const auto found = std::find(_data.begin(), _data.end(), object);
    return found == _data.end() || !object ? -1 : found - _data.begin();
}

Ref* __Array::getRandomObject() const {
    if (_data.empty()) return nullptr;
    static std::minstd_rand generator{std::random_device{}()};
    return _data[std::uniform_int_distribution<std::size_t>(0, _data.size() - 1)(generator)];
}

void __Array::addObjectsFromArray(__Array* other) {
    if (!other) return;
    // The copy allows `other` to be this array, whose vector may reallocate while elements are
    // added.
    const std::vector<Ref*> added = other->_data;
    for (Ref* element : added) addObject(element);
}

void __Array::insertObject(Ref* object, ssize_t index) {
    if (!object || index < 0 || index > count()) return;
    object->retain();
    _data.insert(_data.begin() + index, object);
}

void __Array::removeObjectAtIndex(ssize_t index, bool releaseObj) {
    if (!isIndex(index)) return;
    Ref* removed = _data[at(index)];
    _data.erase(_data.begin() + index);
    if (releaseObj) removed->release();
}

void __Array::removeObjectsInArray(__Array* other) {
    if (!other) return;
    // Copied because `other` may be this array. One occurrence goes per listed element: [a, a, b]
    // less [a] leaves [a, b].
    const std::vector<Ref*> doomed = other->_data;
    for (Ref* element : doomed) removeObject(element);
}

void __Array::removeAllObjects() {
    std::vector<Ref*> old;
    old.swap(_data);
    for (Ref* element : old) element->release();
}

void __Array::fastRemoveObjectAtIndex(ssize_t index) {
    if (!isIndex(index)) return;
    Ref* removed = _data[at(index)];
    // Order is not kept: removing index 1 of [a, b, c, d] leaves [a, d, c].
    _data[at(index)] = _data.back();
    _data.pop_back();
    removed->release();
}

void __Array::exchangeObjectAtIndex(ssize_t index1, ssize_t index2) {
    if (isIndex(index1) && isIndex(index2)) std::swap(_data[at(index1)], _data[at(index2)]);
}

void __Array::replaceObjectAtIndex(ssize_t index, Ref* object, bool releaseObj) {
    if (!object || !isIndex(index)) return;
    // Retaining first keeps the object alive when it replaces itself.
    object->retain();
    Ref* replaced = _data[at(index)];
    _data[at(index)] = object;
    if (releaseObj) replaced->release();
}

void __Array::reverseObjects() { std::reverse(_data.begin(), _data.end()); }

}  // namespace engine
