/*
 * Checks which runtimes DebugRuntime keeps and owns, and the helpers that derive the design
 * resolution, the local address and a few constants. The code under test reads its input from
 * process-wide singletons such as ProjectManifest and Director, so a test sets those first and
 * then calls the helper. The fixture drops them and the scripted adapter answers after each test,
 * so that nothing carries over.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include <iphlpapi.h>

#include "app/ProjectManifest.h"
#include "engine/core/Director.h"
#include "engine/platform/GLView.h"
#include "lib/runtime/DebugRuntime.h"
#include "lib/runtime/FileServer.h"
#include "lib/runtime/debug_runtime_helpers.h"
#include "win32/testing/scripted_answers.h"

namespace {

// Tells whether it still exists.
struct CountedRuntime : RuntimeProtocol {
    explicit CountedRuntime(int* alive) : alive(alive) { ++*alive; }
    ~CountedRuntime() override { --*alive; }
    // Belongs to the test and must outlive this object, because the destructor writes through it.
    int* alive;
};

class DebugRuntimeCore : public ::testing::Test {
protected:
    void TearDown() override {
        DebugRuntime::resetInstance();
        FileServer::dropInstance();
        ProjectManifest::dropInstance();
        engine::Director::resetInstance();
        win32::testing::clearScriptedAnswers();
    }
};

TEST_F(DebugRuntimeCore, TheFirstRuntimeOfAKindStays) {
    DebugRuntime* core = DebugRuntime::getInstance();
    int alive = 0;
    auto* first = new CountedRuntime(&alive);
    core->registerRuntime(first, DebugRuntime::LUA);
    // The kind is already taken, so the newcomer is deleted during registration and the count
    // stays at 1.
    core->registerRuntime(new CountedRuntime(&alive), DebugRuntime::LUA);
    EXPECT_EQ(1, alive);
    // The entry script has to be set before selectRuntime, which here then picks the LUA runtime.
    core->getLaunchConfig().setEntryScript("main.lua");
    core->selectRuntime();
    EXPECT_EQ(first, core->getCurrentRuntime());
    // The studio kind is taken from the start.
    core->registerRuntime(new CountedRuntime(&alive), DebugRuntime::STUDIO);
    EXPECT_EQ(1, alive);
    // Registered runtimes belong to the core and are deleted with it.
    DebugRuntime::resetInstance();
    EXPECT_EQ(0, alive);
}

TEST_F(DebugRuntimeCore, TheNameIsEmptyAndNoRuntimeIsCurrentUntilOneIsChosen) {
    DebugRuntime* core = DebugRuntime::getInstance();
    EXPECT_EQ("empty", core->getRuntimeName());
    EXPECT_EQ(nullptr, core->getCurrentRuntime());
}

TEST_F(DebugRuntimeCore, TheDesignResolutionFollowsTheManifestsOrientation) {
    engine::GLView* view = engine::GLView::createHeadless(engine::Size(960, 640));
    engine::Director::getInstance()->setOpenGLView(view);
    // The longer side of the start size becomes the width in landscape and the height in portrait:
    // 640 x 960 with "true" gives 960 x 640.
    const struct {
        float width, height;
        const char* orientation;
        float designWidth, designHeight;
    } cases[] = {
        {960, 640, "true", 960, 640},
        {640, 960, "true", 960, 640},
        {960, 640, "false", 640, 960},
        {640, 960, "false", 640, 960},
    };
    // The process id keeps test processes running at the same time from sharing the file.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("manifest_" + std::to_string(::getpid()) + ".json");
    for (const auto& c : cases) {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before loadManifest reads it.
        std::ofstream(file) << "{\"init_cfg\": {\"isLandscape\": " << c.orientation << "}}";
        ProjectManifest* manifest = ProjectManifest::getInstance();
        manifest->loadManifest(file.string());
        manifest->setStartViewSize(engine::Size(c.width, c.height));
        apply_design_resolution();
        EXPECT_EQ(c.designWidth, view->getDesignResolutionSize().width) << c.width << c.orientation;
        EXPECT_EQ(c.designHeight, view->getDesignResolutionSize().height) << c.width << c.orientation;
        EXPECT_EQ(engine::ResolutionPolicy::EXACT_FIT, view->getResolutionPolicy());
    }
    std::filesystem::remove(file);
}

TEST_F(DebugRuntimeCore, TheLocalAddressIsTheBindAddressElseTheFirstAdapters) {
    // eth0 has no address and is passed over, so the answer comes from eth1.
    win32::testing::scriptAdapters({
        {"eth0", MIB_IF_TYPE_ETHERNET, {1, 2, 3, 4, 5, 6}, ""},
        {"eth1", MIB_IF_TYPE_ETHERNET, {1, 2, 3, 4, 5, 7}, "10.1.2.3"},
    });
    EXPECT_EQ("10.1.2.3", local_ipv4_address());
    ProjectManifest::getInstance()->setListenAddress("192.168.0.9");
    EXPECT_EQ("192.168.0.9", local_ipv4_address());
    // An empty listen address counts as unset, so the adapters are asked again; with none left the
    // result is empty.
    ProjectManifest::getInstance()->setListenAddress("");
    win32::testing::scriptAdapters({});
    EXPECT_EQ("", local_ipv4_address());
}

TEST_F(DebugRuntimeCore, TheSmallHelpers) {
    EXPECT_EQ("2.0", runtime_version_text());
    // NaN is not equal even to itself, so an equality check could not pass.
    EXPECT_TRUE(std::isnan(nan_value()));
}

}  // namespace
