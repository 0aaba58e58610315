#include "engine/ui/Layout.h"

#include "engine/base/Create.h"

namespace engine {
namespace ui {

Layout* Layout::create() { return createAutoreleased<Layout>(); }

}  // namespace ui
}  // namespace engine
