#pragma once

#include <unistd.h>

#include "kernel_objects.h"

namespace win32::detail {

// One end of an anonymous pipe. The descriptor is close-on-exec: it reaches
// a child only where CreateProcessW places it.
struct PipeEnd : KernelObject {
    explicit PipeEnd(int descriptor) : fd(descriptor) {}
    ~PipeEnd() override { ::close(fd); }
    PipeEnd(const PipeEnd&) = delete;
    PipeEnd& operator=(const PipeEnd&) = delete;
    int fd;
};

}  // namespace win32::detail
