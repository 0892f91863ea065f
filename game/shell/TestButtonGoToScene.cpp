/*
 * Reads m_sceneToGo at each call, so a later change to it counts.
 */
#include "game/shell/TestButtonGoToScene.h"

#include "engine/app/App.h"

void TestButtonGoToScene::GoToScene() { engine::Scenes().Load(m_sceneToGo); }
