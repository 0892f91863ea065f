/*
 * Builds the text table from the loaded resource. With the resource missing the table is still
 * created, only empty, so labels waiting for texts_ stop waiting and show their fallback.
 */
#include "game/texts/GameTextsContainer.h"

#include "engine/app/App.h"
#include "engine/services/Log.h"

void GameTextsContainer::Init() {
    const auto csv = engine::App::Current().GetResources().LoadText("Texts");
    if (!csv)
        engine::Log::Error("GameTextsContainer: the text resource Texts is missing; every text shows its fallback");
    texts_ = std::make_unique<Texts::Texts>(csv.value_or(""));
}
