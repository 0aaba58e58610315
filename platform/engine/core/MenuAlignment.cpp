/*
 * Both layouts work alike. groupItems checks the counts and cuts the children into groups; the
 * thickest item of each group plus the padding gives the size of the block; then an edge starts at
 * the block's top or left and steps past each group as its items are placed. Refused counts leave
 * every item where it was.
 */
#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItem.h"

// Menu layouts: items in groups of given counts, each group a row or a
// column, the whole block centred on the menu's origin.
namespace engine {

namespace {

// The gap between neighbours in a group and also between groups.
constexpr float kPadding = 5;

// Places the item so that its box's centre is at (x, y).
void centreAt(Node* item, float x, float y) {
    // setPosition places the anchor point, so the centre has to be shifted to it: a 100 wide item
    // with anchor.x 0 goes to x - 50, its left edge.
    const Size& size = item->getContentSize();
    const Vec2& anchor = item->getAnchorPoint();
    item->setPosition(x + size.width * (anchor.x - 0.5f), y + size.height * (anchor.y - 0.5f));
}

// The length of a line of boxes along one axis, with padding between them.
template <class Extent>
float lineLength(const std::vector<Node*>& line, Extent extent) {
    // The line must not be empty, as size() - 1 is unsigned and would wrap. groupItems ensures
    // this by refusing counts below 1.
    float length = kPadding * static_cast<float>(line.size() - 1);
    for (const Node* item : line) length += extent(item->getContentSize());
    return length;
}

template <class Extent>
float thickest(const std::vector<Node*>& line, Extent extent) {
    float thickness = 0;
    for (const Node* item : line) thickness = std::max(thickness, extent(item->getContentSize()));
    return thickness;
}

float width(const Size& size) { return size.width; }
float height(const Size& size) { return size.height; }

}  // namespace

// Cuts the children into consecutive runs in their current order: counts of 2 and 3 over five
// children give children 0 to 1 and 2 to 4.
bool Menu::groupItems(const ValueVector& counts, std::vector<std::vector<Node*>>* groups) const {
    std::size_t total = 0;
    for (const Value& count : counts) {
        const int n = count.asInt();
        ENGINE_ASSERT(n > 0, "Menu alignment: every count must be at least 1");
        if (n <= 0) return false;
        total += static_cast<std::size_t>(n);
    }
    ENGINE_ASSERT(total == static_cast<std::size_t>(_children.size()), "Menu alignment: the counts must add up to the items");
    // Checked before any iterator moves, so next cannot run past the end. Empty counts would match
    // an empty menu's total of 0, but the callers' groups.size() - 1 needs at least one group.
    if (counts.empty() || total != static_cast<std::size_t>(_children.size())) return false;
    auto next = _children.begin();
    for (const Value& count : counts) {
        groups->emplace_back(next, next + count.asInt());
        next += count.asInt();
    }
    return true;
}

void Menu::alignItemsInColumnsWithArray(const ValueVector& rows) {
    std::vector<std::vector<Node*>> groups;
    if (!groupItems(rows, &groups)) return;
    // Rows 40 and 30 high make a block of 5 + 40 + 30 = 75. The top starts at 37.5, so the rows
    // are centred at 17.5 and -22.5.
    float blockHeight = kPadding * static_cast<float>(groups.size() - 1);
    for (const auto& row : groups) blockHeight += thickest(row, height);
    float top = blockHeight / 2;
    for (const auto& row : groups) {
        const float rowHeight = thickest(row, height);
        // Each row is centred by its own length, so rows of different lengths do not share a left
        // edge.
        float left = -lineLength(row, width) / 2;
        for (Node* item : row) {
            const float itemWidth = item->getContentSize().width;
            centreAt(item, left + itemWidth / 2, top - rowHeight / 2);
            left += itemWidth + kPadding;
        }
        top -= rowHeight + kPadding;
    }
}

void Menu::alignItemsInRowsWithArray(const ValueVector& columns) {
    std::vector<std::vector<Node*>> groups;
    if (!groupItems(columns, &groups)) return;
    float blockWidth = kPadding * static_cast<float>(groups.size() - 1);
    for (const auto& column : groups) blockWidth += thickest(column, width);
    float left = -blockWidth / 2;
    for (const auto& column : groups) {
        const float columnWidth = thickest(column, width);
        // Each column is centred by its own height, so a short column starts lower than a tall
        // one.
        float top = lineLength(column, height) / 2;
        for (Node* item : column) {
            const float itemHeight = item->getContentSize().height;
            centreAt(item, left + columnWidth / 2, top - itemHeight / 2);
            top -= itemHeight + kPadding;
        }
        left += columnWidth + kPadding;
    }
}

}  // namespace engine
