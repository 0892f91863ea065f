/*
 * Keeps the chosen board size in SoupGenerator's class-wide levelDifficulty, which OnEnable reads
 * to pick the button's colour and a press writes before asking for a new board.
 */
#include "game/puzzle/DifficultyLevelButton.h"

#include "game/puzzle/ShellAccess.h"

void DifficultyLevelButton::OnEnable() {
    if (engine::Image* image = buttonImage.Get())
        image->color = levelDifficulty == SoupGenerator::levelDifficulty.Get() ? selectedColor : normalColor;
}

void DifficultyLevelButton::SelectDifficultyLevel() {
    SoupGenerator::levelDifficulty = levelDifficulty;
    if (engine::Image* image = buttonImage.Get()) image->color = selectedColor;
    puzzle::StartNewBoard();
}
