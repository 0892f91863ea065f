#include "game/shell/TestButtonGoToScene.h"

#include "engine/core/App.h"

void TestButtonGoToScene::GoToScene() { engine::Scenes().Load(m_sceneToGo); }
