/*
 * Creates the two kinds of layout parameter, which differ in type but carry the same margin.
 */
#include "engine/ui/LayoutParameter.h"

#include "engine/base/Create.h"

namespace engine {
namespace ui {

LayoutParameter* LayoutParameter::create() { return createAutoreleased<LayoutParameter>(); }

LinearLayoutParameter* LinearLayoutParameter::create() { return createAutoreleased<LinearLayoutParameter>(); }

}  // namespace ui
}  // namespace engine
