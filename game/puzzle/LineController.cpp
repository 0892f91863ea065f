/*
 * Creates, stretches and removes the line objects drawn over the board. Drag first calls
 * CreateLine, which makes the new line the active one, and then SetActiveLinePosition as the
 * selection changes. A failed drag ends in DestroyActiveLine, while a line left alone stays in
 * `lines` until DestroyLines removes them all.
 */
#include "game/puzzle/LineController.h"

#include "engine/ui/Image.h"
#include "game/puzzle/ColorController.h"
#include "game/puzzle/LineGeometry.h"
#include "game/puzzle/SoupGenerator.h"

void LineController::CreateLine() {
    SoupGenerator* generator = soupGenerator.Get();
    engine::Object* container = lineContainer.Get();
    if (!generator || !container) return;
    const engine::Template& lineTemplate = generator->lines[static_cast<std::size_t>(SoupGenerator::LevelIndex())];
    if (!lineTemplate.Valid()) return;
    engine::Object* line = engine::Instantiate(lineTemplate, container);
    activeLine = line;
    lines.emplace_back(line);
    // The colour is only read here; creating a line does not move the cycle on, so an abandoned
    // line uses up no colour.
    if (auto* image = line->GetComponent<engine::Image>()) image->color = ColorController::CurrentColor();
}

void LineController::SetActiveLinePosition(engine::Vec3 startPosition, engine::Vec3 endPosition, int letterCount) {
    engine::Object* line = activeLine.Get();
    engine::Object* container = lineContainer.Get();
    if (!line || !container) return;
    const puzzle::BoardSize& size = SoupGenerator::CurrentBoardSize();
    const puzzle::LinePlacement placement =
        puzzle::PlaceLine(startPosition, endPosition, letterCount, size.lineBase, size.lineExtra);
    // The line hangs from the container's lower-left corner by its midpoint.
    const engine::Rect box = container->WorldRect();
    line->rect.anchorMin = line->rect.anchorMax = {0, 0};
    line->rect.pivot = {0.5f, 0.5f};
    // World coordinates become offsets from the container's corner: a midpoint at x 250 in a
    // container starting at 100 gives 150.
    line->rect.position = {placement.position.x - box.x, placement.position.y - box.y};
    line->rect.z = placement.position.z;
    line->rect.rotation = placement.rotation;
    line->rect.size = {placement.width, placement.height};
}

// The line's entry in `lines` remains, and DestroyLines passes over it once its reference gives
// null.
void LineController::DestroyActiveLine() {
    if (engine::Object* line = activeLine.Get()) engine::Destroy(line);
    activeLine.Reset();
}

void LineController::DestroyLines() {
    for (auto& line : lines)
        if (engine::Object* l = line.Get()) engine::Destroy(l);
    lines.clear();
    activeLine.Reset();
}
