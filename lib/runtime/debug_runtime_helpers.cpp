/*
 * Answers questions that depend on the project manifest: how large the design resolution is, which
 * address to bind and which address to show. A listen address in the manifest wins over both the
 * loopback default and the Winsock lookup.
 */
#include "lib/runtime/debug_runtime_helpers.h"

#include <limits>
#include <utility>

#include <ws2tcpip.h>

#include "app/ProjectManifest.h"
#include "engine/core/Director.h"
#include "engine/platform/GLView.h"

std::string runtime_version_text() { return "2.0"; }

void apply_design_resolution() {
    const ProjectManifest* manifest = ProjectManifest::getInstance();
    engine::Size size = manifest->getStartViewSize();
    const bool landscape = manifest->prefersLandscape();
    // A start size of 960 by 640 in a portrait project becomes 640 by 960; a square size is left
    // alone.
    if ((landscape && size.height > size.width) || (!landscape && size.width > size.height))
        std::swap(size.width, size.height);
    if (engine::GLView* view = engine::Director::getInstance()->getOpenGLView())
        view->setDesignResolutionSize(size.width, size.height, engine::ResolutionPolicy::EXACT_FIT);
}

std::string bind_address() {
    const std::string& given = ProjectManifest::getInstance()->getListenAddress();
    return given.empty() ? "127.0.0.1" : given;
}

std::string local_ipv4_address() {
    const std::string& bound = ProjectManifest::getInstance()->getListenAddress();
    if (!bound.empty()) return bound;

    WSADATA data;
    // Winsock counts its start-ups, so each successful one here is matched by the WSACleanup
    // below, whether or not the lookup works.
    if (WSAStartup(MAKEWORD(2, 0), &data) != 0) return std::string();
    addrinfo hints{};
    hints.ai_flags = AI_PASSIVE;
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* list = nullptr;
    // Room for the longest dotted address, 15 characters, and the closing zero. It stays empty
    // when the lookup fails, which gives the empty result.
    char text[16] = {};
    if (getaddrinfo("", nullptr, &hints, &list) == 0 && list) {
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(list->ai_addr)->sin_addr, text, sizeof text);
        freeaddrinfo(list);
    }
    WSACleanup();
    return text;
}

double nan_value() { return std::numeric_limits<double>::quiet_NaN(); }
