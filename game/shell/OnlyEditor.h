#pragma once

#include "engine/core/Behaviour.h"

// Hides its object at creation: such objects only help while a scene is being authored.
class OnlyEditor final : public engine::Behaviour {
protected:
    void OnCreate() override;
};
