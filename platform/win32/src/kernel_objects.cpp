// The handle table of processes and pipe ends, closing handles and their
// inherit flags.

#include "kernel_objects.h"

#include <map>
#include <mutex>

namespace win32::detail {

namespace {

// The mutex guards both the map and the counter, so hold it for every use of either.
struct HandleTable {
    std::mutex mutex;
    std::map<ULONG_PTR, KernelHandle> handles;
    ULONG_PTR next = 0x100;
};

HandleTable& table() {
    static HandleTable instance;
    return instance;
}

BOOL fail(DWORD error) {
    SetLastError(error);
    return FALSE;
}

}  // namespace

HANDLE add_kernel_handle(std::shared_ptr<KernelObject> object, bool inherit) {
    std::lock_guard<std::mutex> lock(table().mutex);
    // The counter moves before it is used, so the first handle is 0x104 and the next 0x108.
    table().next += 4;
    table().handles.emplace(table().next, KernelHandle{std::move(object), inherit});
    return reinterpret_cast<HANDLE>(table().next);
}

KernelHandle find_kernel_handle(HANDLE handle) {
    std::lock_guard<std::mutex> lock(table().mutex);
    auto found = table().handles.find(reinterpret_cast<ULONG_PTR>(handle));
    // The copy shares ownership, so the object outlives the lookup even if another thread closes
    // the handle meanwhile.
    return found == table().handles.end() ? KernelHandle{} : found->second;
}

}  // namespace win32::detail

extern "C" BOOL WINAPI CloseHandle(HANDLE object) {
    using win32::detail::table;
    // Declared outside the locked block so that the object survives it.
    std::shared_ptr<win32::detail::KernelObject> closed;
    {
        std::lock_guard<std::mutex> lock(table().mutex);
        auto found = table().handles.find(reinterpret_cast<ULONG_PTR>(object));
        if (found == table().handles.end()) return win32::detail::fail(ERROR_INVALID_HANDLE);
        // Moving the pointer out first keeps the erase from destroying the object under the lock.
        // A destructor that used the table then would block, since the mutex is not recursive.
        closed = std::move(found->second.object);
        table().handles.erase(found);
    }
    // The object goes (when this was its last holder) outside the table's lock.
    closed.reset();
    return TRUE;
}

extern "C" BOOL WINAPI SetHandleInformation(HANDLE object, DWORD mask, DWORD flags) {
    using win32::detail::table;
    if (mask & ~static_cast<DWORD>(HANDLE_FLAG_INHERIT))
        return win32::detail::fail(ERROR_INVALID_PARAMETER);
    std::lock_guard<std::mutex> lock(table().mutex);
    auto found = table().handles.find(reinterpret_cast<ULONG_PTR>(object));
    if (found == table().handles.end()) return win32::detail::fail(ERROR_INVALID_HANDLE);
    // The mask says which flags change and flags gives their values: the inherit mask with flags 0
    // clears the flag, and mask 0 only checks the handle.
    if (mask & HANDLE_FLAG_INHERIT) found->second.inherit = (flags & HANDLE_FLAG_INHERIT) != 0;
    return TRUE;
}
