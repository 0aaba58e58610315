// Anonymous pipes over POSIX pipes.

#include <windows.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

#include "file_errors.h"
#include "pipe_end.h"

namespace {

BOOL fail(DWORD error) {
    SetLastError(error);
    return FALSE;
}

// True when every write end of the pipe is closed.
bool writers_gone(int fd) {
    pollfd entry{fd, POLLIN, 0};
    // The zero timeout makes this a look at the present state, never a wait.
    return ::poll(&entry, 1, 0) == 1 && (entry.revents & POLLHUP) != 0;
}

}  // namespace

// The suggested buffer size is ignored. Each descriptor is owned by its PipeEnd, which closes it
// when the last reference goes.
extern "C" BOOL WINAPI CreatePipe(HANDLE* readPipe, HANDLE* writePipe, LPSECURITY_ATTRIBUTES attributes, DWORD) {
    if (!readPipe || !writePipe) return fail(ERROR_INVALID_PARAMETER);
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return fail(win32::detail::file_error_from_errno(errno));
    const bool inherit = attributes && attributes->bInheritHandle;
    *readPipe = win32::detail::add_kernel_handle(std::make_shared<win32::detail::PipeEnd>(fds[0]), inherit);
    *writePipe = win32::detail::add_kernel_handle(std::make_shared<win32::detail::PipeEnd>(fds[1]), inherit);
    return TRUE;
}

// Reports how many bytes wait in the pipe without taking them out. Copying them into a buffer is
// not supported, so the count of bytes read is always 0 on success.
extern "C" BOOL WINAPI PeekNamedPipe(HANDLE pipe, LPVOID buffer, DWORD bufferSize, LPDWORD bytesRead,
                                     LPDWORD totalBytesAvailable, LPDWORD bytesLeftThisMessage) {
    auto end = win32::detail::find_kernel_object<win32::detail::PipeEnd>(pipe);
    if (!end) return fail(ERROR_INVALID_HANDLE);
    if (buffer && bufferSize > 0) return fail(ERROR_NOT_SUPPORTED);
    int waiting = 0;
    if (::ioctl(end->fd, FIONREAD, &waiting) != 0) return fail(ERROR_INVALID_HANDLE);
    // Bytes still queued are reported even after the writers have gone; the pipe counts as broken
    // when nothing waits and nobody can write more.
    if (waiting == 0 && writers_gone(end->fd)) return fail(ERROR_BROKEN_PIPE);
    if (bytesRead) *bytesRead = 0;
    if (totalBytesAvailable) *totalBytesAvailable = static_cast<DWORD>(waiting);
    if (bytesLeftThisMessage) *bytesLeftThisMessage = 0;
    return TRUE;
}

extern "C" BOOL WINAPI ReadFile(HANDLE file, LPVOID buffer, DWORD bytesToRead, LPDWORD bytesRead,
                                LPOVERLAPPED overlapped) {
    // Cleared before the checks, so the caller sees 0 after any failure.
    if (bytesRead) *bytesRead = 0;
    if (overlapped || (!buffer && bytesToRead > 0)) return fail(ERROR_INVALID_PARAMETER);
    auto end = win32::detail::find_kernel_object<win32::detail::PipeEnd>(file);
    if (!end) return fail(ERROR_INVALID_HANDLE);
    // A read of no bytes must return here, since a result of 0 from read is taken below as the end
    // of the pipe.
    if (bytesToRead == 0) return TRUE;
    ssize_t got = 0;
    do {
        got = ::read(end->fd, buffer, bytesToRead);
    } while (got < 0 && errno == EINTR);
    // The descriptor stays open while end is held, so EBADF here means that it is the write end,
    // which cannot be read.
    if (got < 0) return fail(errno == EBADF ? ERROR_ACCESS_DENIED : ERROR_INVALID_HANDLE);
    // On a blocking pipe, read returns 0 when it is empty and each write end is closed.
    if (got == 0) return fail(ERROR_BROKEN_PIPE);
    // This can be less than was asked for: read returns what is there and does not wait to fill
    // the buffer.
    if (bytesRead) *bytesRead = static_cast<DWORD>(got);
    return TRUE;
}
