#pragma once

#include <string>

#include "engine/core/Behaviour.h"

// A test button that loads a configured scene.
class TestButtonGoToScene final : public engine::Behaviour {
public:
    std::string m_sceneToGo = "MainMenu";  // set up in the scene

    void GoToScene();
};
