#include <windows.h>

#include <chrono>
#include <thread>

// Sleep(0) gives up the rest of the time slice, as on Windows.
extern "C" void WINAPI Sleep(DWORD milliseconds) {
    if (milliseconds == 0)
        std::this_thread::yield();
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}
