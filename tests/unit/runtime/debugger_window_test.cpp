// "shutdownapp" from an IDE's console connection closes the player's real window.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>
#define GLFW_EXPOSE_NATIVE_WIN32
#include <GLFW/glfw3native.h>

#include "app/ProjectManifest.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLViewImpl.h"
#include "lib/runtime/ConsoleCommand.h"
#include "lib/runtime/FileServer.h"

namespace {

// The port is left at 0, so bind lets the system choose one, and getsockname reads back which. The
// socket is closed again so that the server under test can bind the same number.
int free_port() {
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(s, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    socklen_t length = sizeof(address);
    getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
    close(s);
    return ntohs(address.sin_port);
}

// Connects over loopback and returns a socket the caller must close, or -1 if the connection is
// refused.
int connect_to(int port) {
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return connect(s, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 ? s : -1;
}

}  // namespace

TEST(DebuggerWindow, ShutdownappClosesTheWindowAndIsAnswered) {
    const std::filesystem::path writable = std::filesystem::temp_directory_path() / ("debugger-window-" + std::to_string(getpid()));
    std::filesystem::create_directories(writable);
    // Set before the servers start, since the upload folder is built from this path when the
    // FileServer is made. The slash is added because folder names are appended directly.
    engine::FileUtils::getInstance()->setWritablePath(writable.string() + "/");
    engine::GLViewImpl* view = engine::GLViewImpl::createWithRect("debugger", engine::Rect(0, 0, 320, 200));
    ASSERT_NE(view, nullptr);
    engine::Director* director = engine::Director::getInstance();
    director->setOpenGLView(view);
    // The host gives its window a Win32 handle at start-up.
    ASSERT_NE(glfwGetWin32Window(view->getWindow()), nullptr);

    ProjectManifest* manifest = ProjectManifest::getInstance();
    const int consolePort = free_port();
    // Both ports must be in the manifest before setUp. The client connects right after it, so the
    // console has to be listening by the time setUp returns.
    manifest->setConsoleListenPort(consolePort);
    manifest->setUploadListenPort(free_port());
    ConsoleCommand::getInstance()->setUp();
    const int client = connect_to(consolePort);
    ASSERT_GE(client, 0);
    const std::string request = "sendrequest {\"cmd\":\"shutdownapp\",\"seq\":4}\n";
    ASSERT_EQ(::send(client, static_cast<const void*>(request.data()), request.size(), 0), static_cast<ssize_t>(request.size()));

    // The window only closes while the main loop is being run. At most 1000 rounds with a 5 ms
    // sleep give it about five seconds or more before the test fails.
    for (int i = 0; i < 1000 && !view->windowShouldClose(); ++i) {
        director->mainLoop(0.001f);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(view->windowShouldClose());
    // The reply is the byte 0x01, the decimal length of the JSON, a colon and the JSON itself, 29
    // characters here, with the request's seq repeated. The literal is split because the hex
    // escape would otherwise swallow the digits of 29.
    const std::string expected = "\x01" "29:{\"cmd\":\"shutdownapp\",\"seq\":4}";
    std::string reply(expected.size(), '\0');
    // MSG_WAITALL waits for the whole expected length, so a reply arriving in pieces still
    // compares as one.
    EXPECT_EQ(::recv(client, static_cast<void*>(reply.data()), reply.size(), MSG_WAITALL), static_cast<ssize_t>(reply.size()));
    EXPECT_EQ(reply, expected);

    close(client);
    ConsoleCommand::purgeInstance();
    FileServer::dropInstance();
    engine::Director::resetInstance();
    // Comes last, after the servers given this folder are gone.
    std::filesystem::remove_all(writable);
}
