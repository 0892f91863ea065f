#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/DrawLayer.h"

namespace engine {

// Named animation triggers. The engine records each trigger with the game time it was set;
// a rendering backend plays them as tweens ("spawn", "pop", "hint", "close").
class Animator final : public Component {
public:
    struct Trigger {
        std::string name;
        double time;
    };

    void SetTrigger(const std::string& name);
    const std::vector<Trigger>& Triggers() const { return triggers_; }
    // The most recent trigger, or none.
    const Trigger* Last() const { return triggers_.empty() ? nullptr : &triggers_.back(); }
    int Count(const std::string& name) const;

private:
    std::vector<Trigger> triggers_;
};

}  // namespace engine
