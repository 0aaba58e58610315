/*
 * Saves finished frames as PNG files and looks up nodes by name. captureScreen fixes the output
 * path at once but leaves reading the pixels to the Director's end-of-frame work; the two searches
 * run straight away through enumerateChildren and differ in what their visitors return.
 */
#include "engine/base/Utils.h"

#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLView.h"
#include "engine/platform/PngFile.h"

namespace engine::utils {

namespace {

std::string output_path(const std::string& filename) {
    if (!filename.empty() && filename[0] == '/') return filename;
    return FileUtils::getInstance()->getWritablePath() + filename;
}

}  // namespace

void captureScreen(const std::function<void(bool, const std::string&)>& afterCaptured, const std::string& filename) {
    const std::string path = output_path(filename);
    // Captured by value, because captureScreen has returned by the time this runs and its
    // reference arguments may be gone.
    Director::getInstance()->addEndOfFrameWork([afterCaptured, path] {
        GLView* view = Director::getInstance()->getOpenGLView();
        std::vector<unsigned char> pixels;
        int width = 0;
        int height = 0;
        const bool written =
            view && view->readFramePixels(&pixels, &width, &height) && write_png_file(path, width, height, pixels);
        if (afterCaptured) afterCaptured(written, path);
    });
}

std::vector<Node*> findChildren(const Node& node, const std::string& name) {
    std::vector<Node*> found;
    // Returning false keeps the enumeration going so that each match is collected; findChild
    // returns true to stop at the first.
    node.enumerateChildren(name, [&found](Node* child) {
        found.push_back(child);
        return false;
    });
    return found;
}

Node* findChild(Node* node, const std::string& name) {
    if (!node) return nullptr;
    Node* found = nullptr;
    node->enumerateChildren(name, [&found](Node* child) {
        found = child;
        return true;
    });
    return found;
}

}  // namespace engine::utils
