#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Node;

namespace utils {

// Reads the frame being drawn once it is finished and writes it as a PNG:
// `filename` when it is absolute, else under the writable path. At the end
// of that frame, on the main thread, `afterCaptured` receives whether the
// file was written and its path. A view with no window has no frame to read:
// (false, path) and no file.
void captureScreen(const std::function<void(bool, const std::string&)>& afterCaptured, const std::string& filename);

// The children of `node` whose name matches, in the order enumerateChildren
// visits them ("//name" searches the whole subtree).
std::vector<Node*> findChildren(const Node& node, const std::string& name);
// The first of them, or null.
Node* findChild(Node* node, const std::string& name);

}  // namespace utils
}  // namespace engine
