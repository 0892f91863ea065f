#include "game/puzzle/DifficultyLevelButton.h"

#include "engine/services/Log.h"
#include "game/shell/GameManager.h"

void DifficultyLevelButton::OnEnable() {
    if (engine::Image* image = buttonImage.Get())
        image->color = levelDifficulty == SoupGenerator::levelDifficulty.Get() ? selectedColor : normalColor;
}

void DifficultyLevelButton::SelectDifficultyLevel() {
    SoupGenerator::levelDifficulty = levelDifficulty;
    if (engine::Image* image = buttonImage.Get()) image->color = selectedColor;
    if (GameManager* manager = GameManager::Instance->Get()) manager->ResetButton();
    else engine::Log::Warning("No game manager to start a new board");
}
