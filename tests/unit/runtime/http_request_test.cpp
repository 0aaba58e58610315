#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include <sys/socket.h>
#include <netinet/in.h>
#include <unistd.h>

#include "../engine/recording_script_engine.h"
#include "engine/core/Director.h"
#include "lib/runtime/HTTPRequest.h"
#include "lib/runtime/RequestWatcher.h"

namespace {

using engine::extra::HTTPRequest;

// A port of 127.0.0.1 with no listener: bound once, then closed.
int closed_port() {
    // Port 0 in the zeroed address makes the system pick a free port at bind, and getsockname
    // reads back which one. As listen is never called, a connection there is refused at once.
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(s);
    return ntohs(address.sin_port);
}

// Notes whether the request was already dropped when the failure arrived. engine must be set
// before the transfer starts, since onFailure reads through it.
struct LifeWatcher : engine::extra::RequestWatcher {
    RecordingScriptEngine* engine = nullptr;
    int failures = 0;
    // Starts as true so that a callback that never came also fails the test's EXPECT_FALSE.
    bool droppedWhenTold = true;
    void onSuccess(HTTPRequest*) override {}
    void onFailure(HTTPRequest* request) override {
        ++failures;
        droppedWhenTold = std::count(engine->dropped.begin(), engine->dropped.end(), request) != 0;
    }
};

class HttpRequestTest : public ::testing::Test {
protected:
    void TearDown() override { engine::Director::resetInstance(); }
    RecordingScriptEngine engine;
};

TEST_F(HttpRequestTest, ARequestNobodyHoldsLivesUntilItsWatcherRanAndItsThreadEnded) {
    LifeWatcher watcher;
    watcher.engine = &engine;
    const std::string url = "http://127.0.0.1:" + std::to_string(closed_port()) + "/";
    HTTPRequest* request = HTTPRequest::createForUrl(&watcher, url.c_str(), HTTPRequest::GET);
    request->startTransfer();
    engine::Director* director = engine::Director::getInstance();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    auto dropped = [&] { return std::count(engine.dropped.begin(), engine.dropped.end(), request) != 0; };
    // The short sleep gives the transfer thread time between frames, and the deadline turns a lost
    // callback into a failed check instead of a hang.
    while (!dropped() && std::chrono::steady_clock::now() < deadline) {
        director->mainLoop(0.016f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(dropped());
    EXPECT_EQ(1, watcher.failures);
    EXPECT_FALSE(watcher.droppedWhenTold);
    // One more frame shows that the drop is not reported a second time.
    director->mainLoop(0.016f);
    EXPECT_EQ(1, std::count(engine.dropped.begin(), engine.dropped.end(), request));
}

TEST_F(HttpRequestTest, AbandonBeforeTheStartCancelsAndForgetsTheWatcher) {
    LifeWatcher watcher;
    watcher.engine = &engine;
    HTTPRequest* request = HTTPRequest::createForUrl(&watcher, "http://127.0.0.1:1/", HTTPRequest::POST);
    // No frame has run since creation, so the state and the cleared watcher come from abandon()
    // itself.
    request->abandon();
    EXPECT_EQ(HTTPRequest::CANCELLED, request->transferState());
    EXPECT_EQ(nullptr, request->watcher());
    EXPECT_EQ("", request->bodyText());
    EXPECT_EQ(nullptr, request->copyBody());
}

// Counts both outcomes, so the wait also ends on a failure and the state check then reports it.
struct EndWatcher : engine::extra::RequestWatcher {
    int calls = 0;
    void onSuccess(HTTPRequest*) override { ++calls; }
    void onFailure(HTTPRequest*) override { ++calls; }
};

TEST_F(HttpRequestTest, SavingTheBodyAnswersItsLengthOrZeroWhenTheFileFails) {
    // The process id in the name keeps test runs in parallel apart.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("http_body_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string contents(70000, 'x');
    // The temporary stream is closed at the end of this statement, so all 70000 bytes are in the
    // file before the request reads it.
    std::ofstream(folder / "source") << contents;

    EndWatcher watcher;
    const std::string url = "file://" + (folder / "source").string();
    HTTPRequest* request = HTTPRequest::createForUrl(&watcher, url.c_str(), HTTPRequest::GET);
    // Keeps the request readable after its transfer ended; the release() near the end pairs with
    // it.
    request->retain();
    request->startTransfer();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (watcher.calls == 0 && std::chrono::steady_clock::now() < deadline) {
        engine::Director::getInstance()->mainLoop(0.016f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(HTTPRequest::COMPLETED, request->transferState());
    ASSERT_EQ(contents.size(), request->bodyLength());

    const std::filesystem::path saved = folder / "saved";
    EXPECT_EQ(contents.size(), request->saveBodyToFile(saved.c_str()));
    std::ifstream in(saved, std::ios::binary);
    EXPECT_EQ(contents, std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
    EXPECT_EQ(0u, request->saveBodyToFile((folder / "missing" / "saved").c_str()));
    // Every byte is taken, but the device has no room for them.
    EXPECT_EQ(0u, request->saveBodyToFile("/dev/full"));

    // The copy belongs to the caller and is freed with free(). Building a string from the bare
    // pointer also checks that a zero byte ends it.
    char* copy = request->copyBody();
    ASSERT_NE(nullptr, copy);
    EXPECT_EQ(contents, std::string(copy));
    std::free(copy);
    request->release();
    std::filesystem::remove_all(folder);
}

}  // namespace
