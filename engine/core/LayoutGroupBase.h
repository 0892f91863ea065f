#pragma once

#include "engine/core/Component.h"

namespace engine {

class Object;

// Places the active children of its object, in their order. The world runs every enabled
// group whenever its layout is out of date; the groups themselves live in the UI.
class LayoutGroupBase : public Component {
public:
    virtual void Arrange(Object& owner) = 0;

protected:
    LayoutGroupBase() { layoutGroup_ = this; }
};

}  // namespace engine
