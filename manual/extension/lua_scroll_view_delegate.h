#pragma once

#include "engine/base/Ref.h"
#include "engine/extension/ScrollView.h"

// A scroll view's delegate for scripts: scrolling and zooming run the view's
// handlers of kinds 21 and 22 with the one argument "". The view's user
// object holds it; when that goes (the view goes, or a script sets another
// user object) it takes itself out of the view, so the view never calls a
// freed delegate.
class LuaScrollViewDelegate : public engine::Ref, public engine::extension::ScrollViewDelegate {
public:
    explicit LuaScrollViewDelegate(engine::extension::ScrollView* view) : _view(view) {}
    ~LuaScrollViewDelegate() override;

    void forwardScroll(engine::extension::ScrollView* view) override;
    void forwardZoom(engine::extension::ScrollView* view) override;

private:
    engine::extension::ScrollView* _view;
};
