#pragma once

#include <windows.h>

#include <memory>

namespace win32::detail {

// What a kernel handle stands for: a process or a pipe end. An object lives
// while a handle names it or someone holds it.
struct KernelObject {
    virtual ~KernelObject() = default;
};

// A new handle of the object, inheritable or not; handle values are never
// reused, so a stale handle never finds a newer object.
HANDLE add_kernel_handle(std::shared_ptr<KernelObject> object, bool inherit);

struct KernelHandle {
    std::shared_ptr<KernelObject> object;
    bool inherit = false;
};
// The object behind a handle with the handle's inherit flag; no object for
// an unknown handle.
KernelHandle find_kernel_handle(HANDLE handle);

template <class Object>
std::shared_ptr<Object> find_kernel_object(HANDLE handle) {
    return std::dynamic_pointer_cast<Object>(find_kernel_handle(handle).object);
}

}  // namespace win32::detail
