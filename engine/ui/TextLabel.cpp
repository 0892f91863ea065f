/*
 * Measures the label through its world's platform on each call, so changes to text, size or weight
 * count at once.
 */
#include "engine/ui/TextLabel.h"

#include "engine/core/Object.h"
#include "engine/core/Platform.h"
#include "engine/core/World.h"

namespace engine {

float TextLabelBase::PreferredWidth() const {
    return GetObject().GetWorld().GetPlatform().TextWidth(text_, fontSize, bold);
}

}  // namespace engine
