#pragma once

#include <utility>

namespace engine {

// The shape of every create(): a new object, initialised and autoreleased,
// or null when its init fails.
template <class T, class... Args>
T* createAutoreleased(Args&&... args) {
    T* object = new T();
    if (!object->init(std::forward<Args>(args)...)) {
        object->release();
        return nullptr;
    }
    object->autorelease();
    return object;
}

}  // namespace engine
