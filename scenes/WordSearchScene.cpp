#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "engine/core/Scene.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/TextLabel.h"
#include "game/ads/tools/SafeAreaResizer.h"
#include "game/puzzle/BoardKeys.h"
#include "game/puzzle/BoardSizes.h"
#include "game/puzzle/CelebrationCard.h"
#include "game/puzzle/ClockSwitch.h"
#include "game/puzzle/ClueController.h"
#include "game/puzzle/ColorController.h"
#include "game/puzzle/DifficultyLevelButton.h"
#include "game/puzzle/Drag.h"
#include "game/puzzle/LineController.h"
#include "game/puzzle/SoupGenerator.h"
#include "game/puzzle/SpawnOnEnable.h"
#include "game/puzzle/Timer.h"
#include "game/puzzle/UIButtons.h"
#include "game/puzzle/WordController.h"
#include "game/puzzle/WordGetter.h"
#include "scenes/BannerSpace.h"
#include "scenes/FitLabel.h"
#include "scenes/SceneSetUps.h"
#include "scenes/Style.h"
#include "scenes/Widgets.h"

namespace scenes {

namespace {

using engine::Color;
using engine::Object;
using engine::Vec2;
namespace widgets = scenes::widgets;
using widgets::Placed;

using puzzle::BoardSize;
using puzzle::kBoardSizeCount;
using puzzle::kBoardSizes;

// Board geometry per size comes from puzzle::kBoardSizes. The lines are sized in their own
// units (100 thick, 108 a letter on 6x6, ...) and drawn at kLineScale, so one letter of a line
// covers one cell pitch: pitch = lineExtra x kLineScale.
constexpr float kLineScale = 1.5f;
// Smaller than the shared button text size because a size button is 175 wide, and BigButton leaves
// its label 151 of that.
constexpr float kSizeButtonText = 48;  // "12x12" fits its button

// Drawing layers inside the puzzle: cells, the lines over them, the letters and their marks
// over the lines, the (invisible) enlarged touch areas over all, then the celebration and the
// splash overlay.
constexpr int kCellLayer = 1;
constexpr int kLineLayer = 2;
constexpr int kLetterLayer = 3;  // the letters and their marks, over the lines
constexpr int kTouchLayer = 4;
constexpr int kCelebrationLayer = 5;
constexpr int kOverlayLayer = 6;

// The screen from top to bottom (canvas 1080 x 2400, y upwards; centres).
constexpr Vec2 kTopBarCentre{540, 2262};
constexpr Vec2 kBoardCentre{540, 1612};
constexpr float kBoardPanel = 1040;
constexpr Vec2 kWordListCentre{540, 858};
constexpr Vec2 kWordListSize{1040, 410};
constexpr Vec2 kSizeBarCentre{540, 560};
constexpr Vec2 kButtonBarCentre{540, 350};
constexpr Vec2 kCelebrationCard{920, 600};

const Color kCellColor = Color::Rgb255(255, 251, 242);

// Cheerful, clearly distinct, and see-through enough to read the letters under them.
const std::vector<Color> kLinePalette{
    Color::Rgb255(255, 138, 61, 140), Color::Rgb255(255, 95, 162, 140),  Color::Rgb255(61, 178, 255, 140),
    Color::Rgb255(76, 208, 125, 150), Color::Rgb255(155, 107, 255, 140), Color::Rgb255(255, 200, 40, 160),
    Color::Rgb255(255, 82, 82, 140),  Color::Rgb255(0, 196, 196, 140),   Color::Rgb255(150, 214, 40, 150),
    Color::Rgb255(222, 80, 222, 140),
};

// The cells, gaps, letter size and touch areas all derive from this value, which keeps them in
// step with the lines. A lineExtra of 108 gives a pitch of 162.
float Pitch(const BoardSize& size) { return size.lineExtra * kLineScale; }

// Offset of a canvas point from the centre of a full-screen parent.
Vec2 FromCentre(Vec2 canvasPoint) { return {canvasPoint.x - 540, canvasPoint.y - 1200}; }

const Color kHintRing = Color::Rgb255(230, 150, 0);
const Color kHintGlow = Color::Rgb255(255, 224, 110);

// A hidden outline (and fill) on a letter cell, drawn over the lines and under the letter; it
// takes no pointer.
void Ring(Object& cell, const std::string& name, engine::Image::Shape shape, float side, float width, Color colour,
          Color fill = {0, 0, 0, 0}) {
    Object* ring = Placed(cell, name, {side, side});
    auto* image = ring->AddComponent<engine::Image>();
    image->shape = shape;
    image->color = fill;
    image->outline = colour;
    image->outlineWidth = width;
    image->cornerRadius = side * 0.22f;
    image->touchTarget = false;
    ring->AddComponent<engine::DrawLayer>()->order = kLetterLayer;
    ring->SetActive(false);
}

engine::Template LetterTemplate(const BoardSize& size) {
    const float pitch = Pitch(size);
    const float cell = pitch * 0.94f;
    return {"Letter" + std::string(size.name), [pitch, cell](Object& o) {
                o.rect.size = {cell, cell};
                auto* image = o.AddComponent<engine::Image>();
                image->color = kCellColor;
                image->cornerRadius = cell * 0.22f;
                // SoupGenerator turns the override on once the cell is in the grid.
                auto* layer = o.AddComponent<engine::DrawLayer>();
                layer->overrideSorting = false;
                layer->order = kCellLayer;
                o.AddComponent<engine::Animator>();

                // The marks a letter can carry, hidden at rest, under the letter: the hint's
                // (a golden disc with a ring, until its word is found), a tap's first letter
                // (a thick pink frame) and the keyboard's cursor (a blue frame inside it).
                Ring(o, "HintMark", engine::Image::Shape::Circle, cell * 1.04f, cell * 0.12f, kHintRing, kHintGlow);
                Ring(o, Drag::kMarkName, engine::Image::Shape::RoundedRect, cell, cell * 0.11f, style::kPinkDeep);
                Ring(o, "Cursor", engine::Image::Shape::RoundedRect, cell * 0.8f, cell * 0.09f, style::kSkyDeep);

                // The letter is drawn over the lines of found words, whose colours are light
                // enough for the ink to read on them (two crossing included).
                Object* text = o.CreateChild("Text");
                text->rect.Fill();
                text->AddComponent<engine::DrawLayer>()->order = kLetterLayer;
                auto* label = text->AddComponent<engine::TextLabel>();
                label->fontSize = pitch * 0.6f;
                label->bold = true;
                label->color = style::kInk;

                // Overlaps the neighbours (but never reaches their centres), so a finger that
                // strays off a row, column or diagonal during a drag stays on it.
                Object* big = o.CreateChild("bigCollider");
                big->rect.Place({0.5f, 0.5f}, {pitch * 1.5f, pitch * 1.5f});
                auto* area = big->AddComponent<engine::Image>();
                area->color = {1, 1, 1, 0};
                big->AddComponent<engine::DrawLayer>()->order = kTouchLayer;

                o.AddComponent<Drag>()->bigCollider = area;
            }};
}

// A new line is a square with a corner radius of half its side, so it starts as a dot; with that
// radius a longer line keeps round ends. The scale is applied on top of the size: a base of 100
// appears 150 thick. Code that sets a line's length must therefore work in unscaled units.
engine::Template LineTemplate(const BoardSize& size) {
    const float base = size.lineBase;
    return {"Line", [base](Object& o) {
                o.rect.size = {base, base};
                o.rect.scale = {kLineScale, kLineScale};
                auto* image = o.AddComponent<engine::Image>();
                image->cornerRadius = base / 2;
                // The lines are drawn over the cells, so they must not take the touches meant for
                // the letters.
                image->touchTarget = false;
            }};
}

// The word list's grid: three columns, or for the longest words (up to 15 letters on the
// 15x15 board) two wider columns of more, lower rows, so no entry is shrunk below the
// smallest text.
struct WordListGrid {
    int columns;
    Vec2 cell;
    Vec2 spacing;
};
const WordListGrid& WordListGridOf(const BoardSize& size) {
    static const WordListGrid three{3, {330, 60}, {6, 4}};
    static const WordListGrid two{2, {500, 38}, {10, 1}};
    return size.side >= 15 ? two : three;
}

engine::Template WordEntryTemplate(const BoardSize& size) {
    const float font = size.wordFontSize;
    const Vec2 cell = WordListGridOf(size).cell;
    return {"Word", [font, cell](Object& o) {
                o.rect.size = cell;
                o.AddComponent<engine::Animator>();
                Object* text = o.CreateChild("text");
                text->rect.Fill();
                auto* label = text->AddComponent<engine::TextLabel>();
                label->fontSize = font;
                label->bold = true;
                label->color = style::kInk;
                // Long words (and wide letters) keep clear of the neighbours and the frame,
                // but never below the smallest text a child reads with ease.
                text->AddComponent<FitLabel>()->minScale = std::min(1.0f, std::max(0.7f, style::kMinTextSize / font));
                // The strike bar: thick enough to see at a glance over the faded text.
                Object* line = Placed(o, "line", {0, font * 0.42f}, {0, -font * 0.02f});
                auto* bar = line->AddComponent<engine::Image>();
                bar->cornerRadius = font * 0.21f;
                bar->touchTarget = false;
                line->SetActive(false);
            }};
}

// One template per board size for each kind of object. RegisterWordSearch fills the three arrays,
// and BuildWordSearch hands the first two to the generator and the last to the word controller.
struct PuzzleTemplates {
    puzzle::PerBoardSize<engine::Template> letters;
    puzzle::PerBoardSize<engine::Template> lines;
    puzzle::PerBoardSize<engine::Template> wordEntries;
};

void BuildTopBar(Object& root, Timer& timer) {
    Object* bar = widgets::Panel(root, "TopBar", {1040, 170}, FromCentre(kTopBarCentre), style::kSkyDeep);
    bar->GetComponent<engine::Image>()->touchTarget = false;
    widgets::CodeLabel(*bar, "TimeTitle", "game_time", {460, 120}, {-250, 0}, style::kTitleSize, Color::White());
    Object* clock = widgets::Panel(*bar, "Clock", {380, 130}, {300, 0}, style::kPanel);
    clock->GetComponent<engine::Image>()->touchTarget = false;
    timer.minutesText = widgets::PlainLabel(*clock, "Minutes", "00", {150, 110}, {-90, 0}, 88, style::kInk);
    widgets::PlainLabel(*clock, "Colon", ":", {64, 110}, {0, 6}, 88, style::kInk);
    timer.secondsText = widgets::PlainLabel(*clock, "Seconds", "00", {150, 110}, {90, 0}, 88, style::kInk);
    auto* clockSwitch = bar->AddComponent<ClockSwitch>();
    clockSwitch->clockParts = {engine::Ref<Object>(clock), engine::Ref<Object>(bar->FindChild("TimeTitle"))};
}

void BuildBoard(Object& root, SoupGenerator& generator, LineController& lineController) {
    Object* board = widgets::Panel(root, "Board", {kBoardPanel, kBoardPanel}, FromCentre(kBoardCentre), style::kPanel);
    board->GetComponent<engine::Image>()->touchTarget = false;
    board->AddComponent<BoardKeys>()->soupGenerator = &generator;
    for (std::size_t i = 0; i < kBoardSizeCount; ++i) {
        const BoardSize& size = kBoardSizes[i];
        const float pitch = Pitch(size);
        Object* container = board->CreateChild("Letters" + std::string(size.name));
        container->rect.Fill();
        auto* grid = container->AddComponent<engine::GridLayout>();
        grid->columns = size.side;
        grid->cellSize = {pitch * 0.94f, pitch * 0.94f};
        grid->spacing = {pitch * 0.06f, pitch * 0.06f};
        generator.letterContainers[i] = container;
    }
    Object* lines = board->CreateChild("Lines");
    lines->rect.Fill();
    lines->AddComponent<engine::DrawLayer>()->order = kLineLayer;
    lineController.lineContainer = lines;
}

// Over the board, for a language whose list has no word to play.
Object* BuildNoWordsMessage(Object& root) {
    Object* message = widgets::CodeLabel(root, "NoWords", "game_no_words", {kBoardPanel, 200}, FromCentre(kBoardCentre),
                                         72, style::kInk);
    // Starts hidden; the generator gets the returned object through its noWordsMessage field.
    message->SetActive(false);
    return message;
}

void BuildWordList(Object& root, WordController& words) {
    Object* panel = widgets::Panel(root, "WordList", kWordListSize, FromCentre(kWordListCentre), style::kPanel);
    panel->GetComponent<engine::Image>()->touchTarget = false;
    panel->GetComponent<engine::Image>()->outline = style::kPink;
    widgets::CodeLabel(*panel, "WordsTitle", "game_words", {600, 70}, {0, 160}, style::kBodyTextSize, style::kPinkDeep);
    for (std::size_t size = 0; size < kBoardSizeCount; ++size) {
        Object* container = Placed(*panel, "Words" + std::string(kBoardSizes[size].name), {1010, 320}, {0, -36});
        auto* grid = container->AddComponent<engine::GridLayout>();
        const WordListGrid& layout = WordListGridOf(kBoardSizes[size]);
        grid->columns = layout.columns;
        grid->cellSize = layout.cell;
        grid->spacing = layout.spacing;
        words.wordsContainers[size] = container;
    }
}

void BuildSizeBar(Object& root) {
    Object* bar = Placed(root, "SizeBar", {1040, 130}, FromCentre(kSizeBarCentre));
    // The title takes what the four buttons leave (long in some languages: "Dimensione").
    widgets::CodeLabel(*bar, "SizeTitle", "game_size", {290, 110}, {-375, 0}, style::kBodyTextSize, style::kInk);
    const puzzle::PerBoardSize<Color> colours{style::kGreenDeep, style::kSkyDeep, style::kPurpleDeep, style::kPinkDeep};
    for (std::size_t size = 0; size < kBoardSizeCount; ++size) {
        const std::string name = kBoardSizes[size].name;
        engine::Button* button =
            widgets::BigButton(*bar, "Size" + name, name, false, {175, 120},
                               {-126.5f + 183.0f * static_cast<float>(size), 0}, colours[size], kSizeButtonText);
        Object& object = button->GetObject();
        auto* choice = object.AddComponent<DifficultyLevelButton>();
        choice->levelDifficulty = static_cast<SoupGenerator::LevelDifficulty>(size);
        choice->buttonImage = object.GetComponent<engine::Image>();
        choice->selectedColor = colours[size];
        // Not chosen: the same hue, greyer, so the chosen size stands out and the white
        // letters stay readable on every button.
        const Color grey = style::kGreyDeep;
        choice->normalColor = {0.35f * colours[size].r + 0.65f * grey.r, 0.35f * colours[size].g + 0.65f * grey.g,
                               0.35f * colours[size].b + 0.65f * grey.b, 1};
        engine::Ref<DifficultyLevelButton> target(choice);
        button->onClick.Subscribe(choice, [target] {
            if (target) target->SelectDifficultyLevel();
        });
    }
}

// A white gear on a button of `buttonColor`: a round body, eight rounded teeth (four bars
// through the centre) and a hole in the button's colour.
void BuildGear(Object& button, Color buttonColor) {
    // The pieces are made from back to front: body, teeth, then the hole, which is a disc painted
    // over them rather than a real opening. buttonColor must therefore equal the colour of the
    // button beneath. None of the pieces takes touches, so a press on the gear reaches the button.
    Object* gear = Placed(button, "Gear", {66, 66});
    auto* body = gear->AddComponent<engine::Image>();
    body->shape = engine::Image::Shape::Circle;
    body->color = Color::White();
    body->touchTarget = false;
    for (int i = 0; i < 4; ++i) {
        Object* teeth = Placed(*gear, "Teeth", {96, 20});
        // The bars stand at 22.5, 67.5, 112.5 and 157.5 degrees, so their two ends make a tooth
        // every 45 degrees. A bar of 96 sticks out 15 on each side of the 66 wide body.
        teeth->rect.rotation = 45.0f * static_cast<float>(i) + 22.5f;
        auto* image = teeth->AddComponent<engine::Image>();
        image->color = Color::White();
        image->cornerRadius = 5;
        image->touchTarget = false;
    }
    Object* hole = Placed(*gear, "Hub", {28, 28});
    auto* holeImage = hole->AddComponent<engine::Image>();
    holeImage->shape = engine::Image::Shape::Circle;
    holeImage->color = buttonColor;
    holeImage->touchTarget = false;
}

void BuildButtonBar(Object& root, WordController& words) {
    Object* bar = Placed(root, "ButtonBar", {1040, 170}, FromCentre(kButtonBarCentre));
    auto* handlers = bar->AddComponent<UIButtons>();
    engine::Ref<UIButtons> target(handlers);

    engine::Button* reset = widgets::BigButton(*bar, "ResetButton", "game_new", true, {420, 150}, {-300, 0},
                                               style::kOrangeDeep, style::kButtonTextSize);
    reset->onClick.Subscribe(handlers, [target] {
        if (target) target->ResetButton();
    });

    // The hint button: its star is the picture that ClueController brightens when a
    // rewarded ad is ready and dims otherwise.
    engine::Button* clue = widgets::BigButton(*bar, "ClueButton", "game_hint", true, {420, 150}, {140, 0},
                                              style::kPurpleDeep, style::kButtonTextSize);
    clue->onClick.Subscribe(handlers, [target] {
        if (target) target->ClueButton();
    });
    Object& clueObject = clue->GetObject();
    if (Object* label = clueObject.FindChild("Label")) {
        label->rect.position = {45, 0};
        label->rect.size.x = 300;
    }
    Object* star = Placed(clueObject, "ClueStar", {90, 90}, {-150, 0});
    auto* starImage = star->AddComponent<engine::Image>();
    starImage->shape = engine::Image::Shape::Star;
    starImage->color = {1, 1, 1, 128.0f / 255.0f};
    starImage->touchTarget = false;
    auto* clueController = clueObject.AddComponent<ClueController>();
    clueController->clueImage = starImage;
    clueController->wordController = &words;
    handlers->clueController = clueController;

    engine::Button* settings = widgets::BigButton(*bar, "SettingsButton", "", false, {150, 150}, {440, 0},
                                                  style::kSkyDeep, style::kButtonTextSize);
    settings->GetObject().GetComponent<engine::Image>()->shape = engine::Image::Shape::Circle;
    BuildGear(settings->GetObject(), style::kSkyDeep);
    settings->onClick.Subscribe(handlers, [target] {
        if (target) target->SettingsButton();
    });
}

Object* BuildSplashOverlay(engine::Scene& scene) {
    Object* overlay = scene.CreateRoot("SplashOverlay");
    overlay->rect.Fill();
    overlay->AddComponent<engine::DrawLayer>()->order = kOverlayLayer;
    auto* image = overlay->AddComponent<engine::Image>();
    image->color = style::kBackground;
    overlay->AddComponent<engine::Animator>();
    const Color tiles[] = {style::kOrangeDeep, style::kPinkDeep, style::kSkyDeep, style::kGreenDeep};
    const char* letters[] = {"S", "O", "P", "A"};
    for (int i = 0; i < 4; ++i) {
        Object* tile =
            widgets::Panel(*overlay, std::string("Tile") + letters[i], {210, 210},
                           {static_cast<float>(-345 + i * 230), static_cast<float>(i % 2 == 0 ? 90 : 40)}, tiles[i]);
        tile->GetComponent<engine::Image>()->outline = Color::White();
        tile->AddComponent<engine::Animator>();
        auto* spawn = tile->AddComponent<SpawnOnEnable>();
        spawn->delay = 0.15 * i;
        spawn->repeatEvery = 1.2;
        // The tiles pop while the splash shows; its "close" then takes them off the screen.
        spawn->repeatFor = SoupGenerator::kSplashSeconds;
        spawn->repeatTrigger = "pop";
        widgets::PlainLabel(*tile, "Letter", letters[i], {200, 200}, {}, 150, Color::White());
    }
    widgets::CodeLabel(*overlay, "SplashWords", "game_words", {900, 120}, {0, -170}, style::kTitleSize,
                       style::kPurpleDeep);
    return overlay;
}

// The reward for a finished board, shown for 3.5 s: a big card that springs in and keeps
// cheering, stars that spin around it and confetti raining over the whole screen. The card
// is as wide as the narrowest canvas allows with its sway (6 % larger, 3.5 degrees turned),
// so it never reaches the window's edges.
Object* BuildCelebration(engine::Scene& scene) {
    Object* party = scene.CreateRoot("Celebration");
    party->rect.Fill();
    party->AddComponent<engine::DrawLayer>()->order = kCelebrationLayer;
    Object* shade = party->CreateChild("Shade");
    shade->rect.Fill();
    auto* shadeImage = shade->AddComponent<engine::Image>();
    shadeImage->color = Color::Rgb255(255, 246, 224, 170);
    shadeImage->touchTarget = false;

    // Confetti first, so it falls behind the card and the stars.
    const Color colours[] = {style::kOrange, style::kPink, style::kSky, style::kGreen, style::kPurple, style::kYellow};
    for (int i = 0; i < 24; ++i) {
        const float x = -470.0f + 940.0f * static_cast<float>((i * 7) % 24) / 23.0f;
        const float y = 1000.0f + 60.0f * static_cast<float>((i * 5) % 9);
        const bool round = i % 3 == 0;
        const Vec2 size = round ? Vec2{44, 44} : Vec2{60, 30};
        Object* piece = Placed(*party, "Confetti", size, {x, y});
        piece->rect.rotation = 37.0f * static_cast<float>(i);
        auto* image = piece->AddComponent<engine::Image>();
        image->shape = round ? engine::Image::Shape::Circle : engine::Image::Shape::RoundedRect;
        image->color = colours[i % std::size(colours)];
        image->cornerRadius = 8;
        image->touchTarget = false;
        piece->AddComponent<engine::Animator>();
        auto* fall = piece->AddComponent<SpawnOnEnable>();
        fall->trigger = "fall";
        fall->repeatTrigger = "fall";
        fall->delay = 0.04 * static_cast<double>(i % 6);
        fall->repeatEvery = 1.75;
    }

    Object* panel = widgets::Panel(*party, "Panel", kCelebrationCard, {0, 380}, style::kPanel);
    auto* card = panel->GetComponent<engine::Image>();
    card->touchTarget = false;
    card->outline = style::kPink;
    card->outlineWidth = 14;
    panel->AddComponent<engine::Animator>();
    auto* cheer = panel->AddComponent<SpawnOnEnable>();
    cheer->repeatTrigger = "cheer";
    cheer->repeatEvery = 1.0;
    widgets::CodeLabel(*panel, "WellDone", "game_well_done", {880, 200}, {0, 170}, 120, style::kPinkDeep);

    // The board's time, then the best of its size or, when beaten, the new best with its own
    // stars (CelebrationCard fills them in).
    auto* says = party->AddComponent<CelebrationCard>();
    Object* timeRow = Placed(*panel, "TimeRow", {880, 110}, {0, 10});
    widgets::CodeLabel(*timeRow, "TimeCaption", "game_time", {420, 100}, {-200, 0}, 64, style::kInk);
    says->timeText = widgets::PlainLabel(*timeRow, "TimeValue", "00:00", {320, 110}, {210, 0}, 88, style::kInk);
    Object* bestRow = Placed(*panel, "BestRow", {880, 100}, {0, -160});
    widgets::CodeLabel(*bestRow, "BestCaption", "game_best", {420, 90}, {-200, 0}, 56, style::kFaded);
    says->bestText = widgets::PlainLabel(*bestRow, "BestValue", "", {320, 90}, {210, 0}, 64, style::kFaded);
    Object* newBest = Placed(*panel, "NewBest", {880, 140}, {0, -165});
    widgets::CodeLabel(*newBest, "NewBestText", "game_new_best", {640, 120}, {0, 0}, 72, style::kPurpleDeep);
    for (float x : {-380.0f, 380.0f}) {
        Object* star = Placed(*newBest, "BestStar", {96, 96}, {x, 0});
        auto* image = star->AddComponent<engine::Image>();
        image->shape = engine::Image::Shape::Star;
        image->color = style::kYellow;
        image->outline = style::kOrangeDeep;
        image->outlineWidth = 5;
        image->touchTarget = false;
        star->AddComponent<engine::Animator>();
        star->AddComponent<SpawnOnEnable>()->repeatTrigger = "spin";
    }
    // More stars above the card for a new best, between the usual ones.
    for (float x : {-172.0f, 172.0f}) {
        Object* star = Placed(*newBest, "BestStar", {130, 130}, {x, 590});
        auto* image = star->AddComponent<engine::Image>();
        image->shape = engine::Image::Shape::Star;
        image->color = style::kYellow;
        image->touchTarget = false;
        star->AddComponent<engine::Animator>();
        auto* spin = star->AddComponent<SpawnOnEnable>();
        spin->delay = 0.2;
        spin->repeatTrigger = "spin";
        spin->repeatEvery = 0.8;
    }
    says->timeRow = timeRow;
    says->bestRow = bestRow;
    says->newBest = newBest;
    newBest->SetActive(false);

    // Big stars around the card that pop in one after another and then spin.
    const Vec2 spots[] = {{-345, 790}, {0, 870}, {345, 790}, {-345, -60}, {0, -110}, {345, -60}};
    for (std::size_t i = 0; i < std::size(spots); ++i) {
        const float side = i % 2 == 0 ? 180.0f : 150.0f;
        Object* star = Placed(*party, "Star", {side, side}, spots[i]);
        auto* image = star->AddComponent<engine::Image>();
        image->shape = engine::Image::Shape::Star;
        image->color = colours[(i * 2 + 1) % std::size(colours)];
        image->touchTarget = false;
        star->AddComponent<engine::Animator>();
        auto* spin = star->AddComponent<SpawnOnEnable>();
        spin->delay = 0.1 + 0.08 * static_cast<double>(i);
        spin->repeatTrigger = "spin";
        spin->repeatEvery = 0.95 + 0.1 * static_cast<double>(i % 3);
    }
    party->SetActive(false);
    return party;
}

void BuildWordSearch(engine::Scene& scene, const PuzzleTemplates& templates) {
    if (const engine::Template* managers = engine::App::Current().Templates().Get("Managers"))
        engine::Instantiate(*managers, nullptr);

    // The single instances keep their objects across boards; a later copy removes itself.
    scene.CreateRoot("WordGetter")->AddComponent<WordGetter>();
    scene.CreateRoot("ColorController")->AddComponent<ColorController>()->colors = kLinePalette;

    Object* root = scene.CreateRoot("WordSearch");
    root->rect.Fill();
    root->AddComponent<Vantorel::SafeAreaResizer>();
    auto* background = root->AddComponent<engine::Image>();
    background->color = style::kBackground;
    background->touchTarget = false;
    auto* generator = root->AddComponent<SoupGenerator>();
    auto* words = root->AddComponent<WordController>();
    auto* lineController = root->AddComponent<LineController>();
    generator->letters = templates.letters;
    generator->lines = templates.lines;
    generator->wordController = words;
    generator->lineController = lineController;
    words->wordTexts = templates.wordEntries;
    words->foundTextColor = style::kFaded;
    lineController->soupGenerator = generator;

    auto* timer = root->AddComponent<Timer>();
    generator->timer = timer;
    BuildTopBar(*root, *timer);
    BuildBoard(*root, *generator, *lineController);
    generator->noWordsMessage = BuildNoWordsMessage(*root);
    BuildWordList(*root, *words);
    BuildSizeBar(*root);
    BuildButtonBar(*root, *words);
    auto* space = root->AddComponent<BannerSpace>();
    space->board = generator;
    for (const char* row : {"TopBar", "Board", "WordList", "SizeBar", "ButtonBar"})
        if (Object* object = root->FindChild(row)) space->rows.emplace_back(object);

    generator->celebration = BuildCelebration(scene);
    generator->splash = BuildSplashOverlay(scene);
}

}  // namespace

// The templates live in shared memory that the registered function keeps hold of by value. They
// therefore outlast this call and serve each later load of the scene without being made again.
void RegisterWordSearch(engine::App& app) {
    auto templates = std::make_shared<PuzzleTemplates>();
    for (std::size_t size = 0; size < kBoardSizeCount; ++size) {
        templates->letters[size] = LetterTemplate(kBoardSizes[size]);
        templates->lines[size] = LineTemplate(kBoardSizes[size]);
        templates->wordEntries[size] = WordEntryTemplate(kBoardSizes[size]);
    }
    app.Scenes().Register("Word_Search", [templates](engine::Scene& scene) { BuildWordSearch(scene, *templates); });
}

}  // namespace scenes
