#pragma once

#include "engine/base/Value.h"
#include "engine/base/Vector.h"
#include "engine/core/Layer.h"

namespace engine {

class Event;
class EventListenerTouchOneByOne;
class MenuItem;
class Touch;

// A layer of menu items that tracks one touch: the item under the touch is
// selected while the touch stays on it and activated when it ends there.
class Menu : public Layer {
public:
    enum class State { WAITING, TRACKING_TOUCH };

    static Menu* create();
    static Menu* createWithArray(const Vector<MenuItem*>& items);
    bool init() override { return initWithArray(Vector<MenuItem*>()); }
    bool initWithArray(const Vector<MenuItem*>& items);

    void addChild(Node* child) override { Layer::addChild(child); }
    void addChild(Node* child, int zOrder) override { Layer::addChild(child, zOrder); }
    void addChild(Node* child, int zOrder, int tag) override;
    void addChild(Node* child, int zOrder, const std::string& name) override;
    void removeChild(Node* child, bool cleanup) override;

    // Lays the items out centred on the menu: count i of `rows` items side by
    // side in row i, rows from the top down.
    void alignItemsInColumnsWithArray(const ValueVector& rows);
    // The same by columns: count i of `columns` items one above the other in
    // column i, columns from left to right.
    void alignItemsInRowsWithArray(const ValueVector& columns);

    virtual void setEnabled(bool enabled) { _enabled = enabled; }
    virtual bool isEnabled() const { return _enabled; }
    State getState() const { return _state; }

    void onExit() override;

    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

protected:
    // The items in groups of the given counts; false (an assertion) when the
    // counts are not positive or do not add up to the number of items.
    bool groupItems(const ValueVector& counts, std::vector<std::vector<Node*>>* groups) const;

    // The enabled, visible item under the touch, topmost first.
    MenuItem* getItemForTouch(Touch* touch) const;

    bool _enabled = true;
    State _state = State::WAITING;
    MenuItem* _selectedItem = nullptr;
};

}  // namespace engine
