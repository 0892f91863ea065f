/*
 * Builds a letter board, brings its cells in one after another, and ends the game by showing a
 * celebration and loading a scene. Letters go first into grid_, words before filler, and are then
 * copied to the labels of the cell objects in soup; both use the same x and y, so they must keep
 * the same side length. The class-wide levelDifficulty picks the template, container and pace.
 * Opening has to create the cells before CreateNewSoup fills them, and the steps that wait run as
 * engine sequences.
 */
#include "game/puzzle/SoupGenerator.h"

#include <algorithm>
#include <utility>

#include "engine/app/App.h"
#include "engine/services/Log.h"
#include "engine/services/Utf8.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/TextLabel.h"
#include "game/ads/StartGuard.h"
#include "game/puzzle/CelebrationCard.h"
#include "game/puzzle/LineController.h"
#include "game/puzzle/PlayOptions.h"
#include "game/puzzle/Selection.h"
#include "game/puzzle/ShellAccess.h"
#include "game/puzzle/Timer.h"
#include "game/puzzle/WordController.h"
#include "game/puzzle/WordGetter.h"

namespace {
// How long the celebration stays on screen before EndGameSequence loads the scene.
constexpr double kCelebrationSeconds = 3.5;
const engine::Color kFillerLetterColor = engine::Color::Rgb255(32, 32, 32);

// Gives null when the cell, its "Text" child or the label is missing, so callers can pass an empty
// entry of soup and skip the result.
engine::TextLabelBase* CellText(engine::Object* cell) {
    engine::Object* text = cell ? cell->FindChild("Text") : nullptr;
    return text ? text->GetComponent<engine::TextLabelBase>() : nullptr;
}

void Trigger(engine::Object* object, const std::string& name) {
    if (!object) return;
    if (auto* animator = object->GetComponent<engine::Animator>()) animator->SetTrigger(name);
}
}  // namespace

// The last level has the value 3, so the check holds for four board sizes; adding a size without a
// level, or the reverse, stops the build here.
static_assert(static_cast<std::size_t>(SoupGenerator::LevelDifficulty::_15x15) + 1 == puzzle::kBoardSizeCount,
              "one level value per board size");

const puzzle::BoardSize& SoupGenerator::CurrentBoardSize() {
    return puzzle::BoardSizeOf(static_cast<int>(levelDifficulty.Get()));
}

int SoupGenerator::BoardSide() { return CurrentBoardSize().side; }

int SoupGenerator::LevelIndex() {
    return static_cast<int>(puzzle::BoardSizeIndex(static_cast<int>(levelDifficulty.Get())));
}

bool SoupGenerator::GetLetterPosition(const engine::Object& letter, int& x, int& y) {
    const auto position = puzzle::ParseCellName(letter.Name());
    if (!position) return false;
    x = position->x;
    y = position->y;
    return true;
}

void SoupGenerator::OnFirstFrame() {
    // Comes before the opening so that the stored Calm choice already holds for the first
    // animations.
    puzzle::ApplyCalm();
    StartSequence(Opening());
}

engine::Sequence SoupGenerator::Opening() {
    if (displaySplash) {
        // Cleared before the wait; being class-wide, it stays false after the scene reloads, and
        // later games switch the overlay off at once instead of waiting.
        displaySplash = false;
        puzzle::PlayEffect(&AudioManager::splashAudio);
        co_await engine::WaitSeconds(kSplashSeconds);
        if (engine::Object* overlay = splash.Get()) StopCatchingTouches(*overlay);
    } else if (engine::Object* overlay = splash.Get()) {
        overlay->SetActive(false);
    }
    // The flag outlives a scene reload and EndGameSequence leaves it true, so each new game has to
    // clear it.
    endGame = false;
    SetUpSoupContainer();
    CreateNewSoup();
}

// Walks the whole subtree, turning off touches on each image. Only the outermost call has the
// splash itself as its object, so "close" is triggered once, after the children are done.
void SoupGenerator::StopCatchingTouches(engine::Object& object) {
    if (auto* image = object.GetComponent<engine::Image>()) image->touchTarget = false;
    for (std::size_t i = 0; i < object.ChildCount(); ++i) StopCatchingTouches(*object.Child(i));
    // The overlay stays active; its "close" animation takes it off the screen.
    if (&object == splash.Get()) Trigger(&object, "close");
}

void SoupGenerator::SetUpSoupContainer() {
    const int n = BoardSide();
    const auto level = static_cast<std::size_t>(LevelIndex());
    // Both are sized before the template check below. If that check fails, soup still holds n x n
    // empty entries, and the later loops run over them without touching a cell.
    grid_ = puzzle::LetterGrid(n);
    soup.assign(static_cast<std::size_t>(n), std::vector<engine::Ref<engine::Object>>(static_cast<std::size_t>(n)));
    engine::Object* container = letterContainers[level].Get();
    if (!letters[level].Valid() || !container) {
        engine::Log::Error("The puzzle has no letter template or container for a board of " + std::to_string(n));
        return;
    }
    for (int x = 0; x < n; ++x) {
        for (int y = 0; y < n; ++y) {
            engine::Object* cell = engine::Instantiate(letters[level], container);
            // GetLetterPosition reads the indices back from this name, so the format must match
            // what ParseCellName accepts: the first cell of the third row is "2-0".
            cell->SetName(std::to_string(x) + "-" + std::to_string(y));
            if (auto* layer = cell->GetComponent<engine::DrawLayer>()) layer->overrideSorting = true;
            soup[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] = cell;
        }
    }
}

// The order matters: old lines and words go first, the grid is emptied before words are placed,
// and wordsToFind is counted only after placement. The animation comes last because it hides and
// shows cells that must already have their letters.
void SoupGenerator::CreateNewSoup() {
    wordsFound = 0;
    if (LineController* lineCtl = lineController.Get()) lineCtl->DestroyLines();
    if (WordController* words = wordController.Get()) words->ResetWords();
    EmptySoup();
    PutWordsInSoup();
    // Counts the words that were really placed, not those asked for. Without a word controller it
    // is 0, which brings up the message in place of the letters.
    wordsToFind = wordController ? static_cast<std::int32_t>(wordController->words.size()) : 0;
    ShowNoWordsMessage(wordsToFind == 0);
    if (Timer* clock = timer.Get()) clock->ResetTimer();
    AnimateSoup();
}

void SoupGenerator::ShowNoWordsMessage(bool show) {
    if (engine::Object* message = noWordsMessage.Get()) message->SetActive(show);
    if (engine::Object* container = letterContainers[static_cast<std::size_t>(LevelIndex())].Get())
        container->SetActive(!show);
}

// Clears the grid and the labels together. WriteGridToCells skips empty cells, so a dash stays
// until a filler letter replaces it.
void SoupGenerator::EmptySoup() {
    grid_.Clear();
    for (auto& row : soup)
        for (auto& cell : row)
            if (auto* label = CellText(cell.Get())) label->SetText("-");
}

void SoupGenerator::PutWordsInSoup() {
    WordGetter* supply = WordGetter::Instance->Get();
    if (!supply) {
        engine::Log::Error("The puzzle has no word supply; the board stays without words");
    } else if (!supply->HasWords()) {
        // The supply logged why; the board says so instead of hiding nothing.
    } else {
        const puzzle::WordSupply source{
            [supply](bool nextFamily) { return supply->GetWord(nextFamily); },
            [supply] { return supply->CurrentFamily(); },
        };
        // Writes the words straight into grid_; the outcome tells which words got in and on which
        // cells, so the word list below holds only words that are on the board.
        const puzzle::PlacementOutcome outcome = puzzle::PutWordsInGrid(grid_, source, engine::Rng());
        for (const std::string& skipped : outcome.skipped)
            engine::Log::Info("Esta palabra no encuentra hueco y se queda fuera: " + skipped);
        if (outcome.familyExhausted)
            engine::Log::Warning("The family has no further word that is not on the board; the board keeps its " +
                                 std::to_string(outcome.placed.size()) + " words");
        WordController* words = wordController.Get();
        for (const puzzle::PlacedWord& placed : outcome.placed) {
            Word word(placed.text);
            // Cells are added in the order of the placement, and the first one added is the one
            // that later carries the hint.
            for (const puzzle::CellPos& at : placed.cells)
                word.AddLetter(soup.empty()
                                   ? nullptr
                                   : soup[static_cast<std::size_t>(at.x)][static_cast<std::size_t>(at.y)].Get());
            if (words) words->AddNewWord(std::move(word));
        }
    }
    // Runs with or without words, so the grid gets its filler letters in either case.
    WriteGridToCells();
    FillEmptyLetters();
}

void SoupGenerator::WriteGridToCells() {
    for (std::size_t x = 0; x < soup.size(); ++x)
        for (std::size_t y = 0; y < soup[x].size(); ++y) {
            const char32_t letter = grid_.At(static_cast<int>(x), static_cast<int>(y));
            if (letter == puzzle::kEmptyCell) continue;
            if (auto* label = CellText(soup[x][y].Get())) label->SetText(engine::Utf8::Encode(letter));
        }
}

void SoupGenerator::FillEmptyLetters() {
    const int language = Texts::Index(puzzle::CurrentLanguage());
    // A language index outside the table falls back to the first alphabet.
    const std::string& alphabet = language >= 0 && language < Texts::kLanguageCount
                                      ? allLetters[static_cast<std::size_t>(language)]
                                      : allLetters[0];
    const std::u32string alphabetLetters = engine::Utf8::Decode(alphabet);
    // Remembers which cells got filler. Screening receives this list, so it can tell them from the
    // letters of the hidden words.
    const auto filled = puzzle::FillEmptyLetters(grid_, alphabetLetters, engine::Rng());
    if (const puzzle::BlockList* blocked = BlockListOf(language)) {
        const puzzle::ScreenOutcome screened =
            puzzle::ScreenFillerLetters(grid_, filled, *blocked, alphabetLetters, engine::Rng());
        if (!screened.left.empty()) {
            std::string words;
            for (const std::u32string& word : screened.left)
                words += (words.empty() ? "" : ", ") + engine::Utf8::Encode(word);
            engine::Log::Warning("The board still reads " + words + " of the block list after " +
                                 std::to_string(puzzle::kMostRedraws) + " redraws");
        }
    }
    if (soup.empty()) return;
    // Labels are written after screening, since a redraw changes letters in grid_ that were drawn
    // earlier.
    for (const puzzle::CellPos& at : filled) {
        auto* label = CellText(soup[static_cast<std::size_t>(at.x)][static_cast<std::size_t>(at.y)].Get());
        if (!label) continue;
        label->color = kFillerLetterColor;
        label->SetText(engine::Utf8::Encode(grid_.At(at.x, at.y)));
    }
}

const puzzle::BlockList* SoupGenerator::BlockListOf(int language) {
    if (language < 0 || language >= Texts::kLanguageCount) return nullptr;
    const auto index = static_cast<std::size_t>(language);
    BlockLists& loaded = blockLists_;
    // Marks the language as read before loading and tests the old value, so a missing or damaged
    // list is neither loaded nor warned about again.
    if (!std::exchange(loaded.read[index], true)) {
        const std::string name =
            std::string("blocklist/") + Texts::LanguageCodeName(static_cast<Texts::LanguageCode>(language));
        std::string error;
        if (const auto text = engine::App::Current().GetResources().LoadText(name)) {
            loaded.lists[index] = puzzle::BlockList::Read(*text, error);
            if (!loaded.lists[index])
                engine::Log::Warning("The block list " + name + " is damaged (" + error +
                                     "); boards in this language are not screened");
        } else {
            engine::Log::Warning("The block list " + name + " is missing; boards in this language are not screened");
        }
    }
    // Points into the class-wide storage; the caller does not own it.
    return loaded.lists[index] ? &*loaded.lists[index] : nullptr;
}

void SoupGenerator::AnimateSoup() {
    StartSequence(AnimateLetters());
    StartSequence(AnimateWordList());
}

engine::Sequence SoupGenerator::AnimateLetters() {
    const auto level = static_cast<std::size_t>(LevelIndex());
    const puzzle::BoardSize& size = puzzle::kBoardSizes[level];
    // Hidden cells drop out of the grid layout; hold the layout still while they come in one
    // by one, so every cell appears at its place.
    engine::GridLayout* layout = nullptr;
    if (engine::Object* container = letterContainers[level].Get()) {
        layout = container->GetComponent<engine::GridLayout>();
        // Positions must be worked out while the cells are still active and the layout is enabled;
        // the next step freezes them.
        container->GetWorld().EnsureLayout();
        if (layout) layout->SetEnabled(false);
    }
    for (auto& row : soup)
        for (auto& cell : row)
            if (cell) cell->SetActive(false);
    letterSound_ = puzzle::PlayEffect(&AudioManager::letterAppearAudio);
    // The small boards wait after every cell; the large ones show a few cells a frame.
    const bool timedPace = size.cellsPerFrame <= 0;
    // With a value of 4, the loop below waits for a frame after cells 4, 8, 12 and so on. The
    // lower bound of 1 keeps the divisor from being zero.
    const int cellsPerFrame = std::max(1, size.cellsPerFrame);
    int shown = 0;
    for (auto& row : soup) {
        for (auto& cell : row) {
            if (engine::Object* c = cell.Get()) {
                c->SetActive(true);
                Trigger(c, "spawn");
            }
            ++shown;
            if (timedPace) co_await engine::WaitSeconds(size.spawnSeconds);
            else if (shown % cellsPerFrame == 0) co_await engine::NextFrame();
        }
    }
    puzzle::StopEffect(letterSound_.Get());
    letterSound_.Reset();
    // Only now are the cells all active again, so the layout arranges the full set.
    if (layout) layout->SetEnabled(true);
    // Every letter is in: the board takes input, and this start did not crash on its way.
    Vantorel::StartGuard::FirstBoardTookInput();
}

engine::Sequence SoupGenerator::AnimateWordList() {
    const double pause = CurrentBoardSize().spawnSeconds * 3.0;
    WordController* words = wordController.Get();
    if (!words) co_return;
    // Refs are copied because the sequence pauses between entries, and the controller's word list
    // may change meanwhile; each ref is checked again after the wait.
    std::vector<engine::Ref<engine::Object>> entries;
    for (Word& word : words->words) {
        entries.push_back(word.wordTextUI);
        if (engine::Object* entry = word.wordTextUI.Get())
            if (engine::Object* text = entry->FindChild("text")) text->SetActive(false);
    }
    for (auto& entryRef : entries) {
        if (engine::Object* entry = entryRef.Get()) {
            if (engine::Object* text = entry->FindChild("text")) text->SetActive(true);
            Trigger(entry, "spawn");
        }
        co_await engine::WaitSeconds(pause);
    }
}

void SoupGenerator::EndGame() {
    puzzle::BoardCompleted();
    StartSequence(EndGameSequence());
}

engine::Sequence SoupGenerator::EndGameSequence() {
    endGame = true;
    Timer* clock = timer.Get();
    // Stopping keeps actualTime as it was at the last tick, and that is the time the card gets.
    if (clock) clock->StopTimer();
    engine::Object* shown = celebration.Get();
    // The card says the board's time (and a new best) and plays the celebration's sound.
    if (CelebrationCard* card = shown ? shown->GetComponent<CelebrationCard>() : nullptr)
        card->Show(clock ? clock->actualTime : 0);
    else puzzle::PlayEffect(&AudioManager::celebracionAudio);
    if (shown) shown->SetActive(true);
    co_await engine::WaitSeconds(kCelebrationSeconds);
    engine::Scenes().Load("Word_Search");
}
