#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/ClassWide.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "game/puzzle/BlockList.h"
#include "game/puzzle/BoardSizes.h"
#include "game/puzzle/FillerAlphabets.h"
#include "game/puzzle/LetterGrid.h"
#include "game/puzzle/WordPlacement.h"
#include "game/texts/LanguageCode.h"

class LineController;
class Timer;
class WordController;

// Runs one game of the puzzle: builds the board, lets it appear, and ends it.
class SoupGenerator final : public engine::Behaviour {
public:
    // How long the splash overlay shows over the first game before it stops catching touches.
    static constexpr double kSplashSeconds = 5;
    // The rows of puzzle::kBoardSizes.
    enum class LevelDifficulty : std::int32_t { _6x6 = 0, _9x9 = 1, _12x12 = 2, _15x15 = 3 };
    using Direction = puzzle::SoupDirection;

    // Class-wide state that outlives the reload of the puzzle scene.
    static inline engine::ClassWide<LevelDifficulty> levelDifficulty{LevelDifficulty::_9x9};
    static inline engine::ClassWide<std::int32_t> wordsFound{0};
    static inline engine::ClassWide<std::int32_t> wordsToFind{0};
    static inline engine::ClassWide<bool> endGame{false};
    static inline engine::ClassWide<bool> displaySplash{true};

    // Set up in the scene, indexed by board size.
    puzzle::PerBoardSize<engine::Template> letters;
    puzzle::PerBoardSize<engine::Ref<engine::Object>> letterContainers;
    puzzle::PerBoardSize<engine::Template> lines;
    engine::Ref<WordController> wordController;
    engine::Ref<LineController> lineController;
    engine::Ref<Timer> timer;
    engine::Ref<engine::Object> splash;
    engine::Ref<engine::Object> celebration;
    // Shown in place of the letters when a board has no word to find (set up inactive).
    engine::Ref<engine::Object> noWordsMessage;
    std::array<std::string, Texts::kLanguageCount> allLetters = puzzle::kFillerAlphabets;

    // The cells of the current game; the first index is x (the row), the second y.
    std::vector<std::vector<engine::Ref<engine::Object>>> soup;

    void CreateNewSoup();
    // A cell's (x, y) from its name "x-y"; false (and x, y untouched) for any other name.
    static bool GetLetterPosition(const engine::Object& letter, int& x, int& y);
    void EndGame();

    // The block list of a language, read from the resource "blocklist/<NAME>" the first time
    // a board of that language is filled; none (after one warning) when it is missing or
    // damaged, and the boards of that language are then not screened.
    static const puzzle::BlockList* BlockListOf(int language);

    // The current board size, its side, and its index into the per-size arrays.
    static const puzzle::BoardSize& CurrentBoardSize();
    static int BoardSide();
    static int LevelIndex();

protected:
    void OnFirstFrame() override;

private:
    engine::Sequence Opening();
    void SetUpSoupContainer();
    void ShowNoWordsMessage(bool show);
    void EmptySoup();
    void PutWordsInSoup();
    void FillEmptyLetters();
    void AnimateSoup();
    engine::Sequence AnimateLetters();
    engine::Sequence AnimateWordList();
    engine::Sequence EndGameSequence();
    void StopCatchingTouches(engine::Object& object);
    void WriteGridToCells();

    puzzle::LetterGrid grid_;
    engine::Ref<engine::AudioSource> letterSound_;

    struct BlockLists {
        std::array<std::optional<puzzle::BlockList>, Texts::kLanguageCount> lists;
        std::array<bool, Texts::kLanguageCount> read{};
    };
    static inline engine::ClassWide<BlockLists> blockLists_{};
};
