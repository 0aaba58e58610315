#pragma once

#include <string>

#include "engine/extension/Control.h"

namespace engine {

class Label;

namespace extension {

// A control with a title label, sized to its title.
class ControlButton : public Control {
public:
    static ControlButton* create();
    static ControlButton* create(const std::string& title, const std::string& fontName, float fontSize);
    bool initWithTitle(const std::string& title, const std::string& fontName, float fontSize);

    const std::string& getCurrentTitle() const { return _title; }
    Label* getTitleLabel() const { return _titleLabel; }

private:
    std::string _title;
    Label* _titleLabel = nullptr;
};

}  // namespace extension
}  // namespace engine
