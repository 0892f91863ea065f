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
#include "scenes/SceneSetUps.h"
#include "scenes/ShellWidgets.h"
#include "scenes/Style.h"

namespace scenes {

namespace {

using engine::Color;
using engine::Object;
using engine::Vec2;
namespace widgets = scenes::widgets;
using widgets::Placed;

// Board geometry per size (6x6, 9x9, 12x12, 15x15). The lines are sized in their own units
// (100 thick, 108 a letter on 6x6, ...) and drawn at kLineScale, so one letter of a line
// covers one cell pitch: pitch = lineExtraWidth x kLineScale.
constexpr std::array<int, 4> kSides{6, 9, 12, 15};
constexpr std::array<float, 4> kLineBase{100, 80, 60, 40};
constexpr std::array<float, 4> kLineExtra{108, 72, 54, 44};
constexpr float kLineScale = 1.5f;
constexpr std::array<float, 4> kWordFont{52, 46, 40, 36};
constexpr std::array<const char*, 4> kSizeNames{"6x6", "9x9", "12x12", "15x15"};

// Drawing layers inside the puzzle: cells, the lines over them, the (invisible) enlarged
// touch areas over both, then the celebration and the splash overlay.
constexpr int kCellLayer = 1;
constexpr int kLineLayer = 2;
constexpr int kTouchLayer = 3;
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

const Color kCellColor = Color::Rgb255(255, 251, 242);

// Cheerful, clearly distinct, and see-through enough to read the letters under them.
const std::vector<Color> kLinePalette{
    Color::Rgb255(255, 138, 61, 140), Color::Rgb255(255, 95, 162, 140),  Color::Rgb255(61, 178, 255, 140),
    Color::Rgb255(76, 208, 125, 150), Color::Rgb255(155, 107, 255, 140), Color::Rgb255(255, 200, 40, 160),
    Color::Rgb255(255, 82, 82, 140),  Color::Rgb255(0, 196, 196, 140),   Color::Rgb255(150, 214, 40, 150),
    Color::Rgb255(222, 80, 222, 140),
};

float Pitch(int size) { return kLineExtra[static_cast<std::size_t>(size)] * kLineScale; }

// Offset of a canvas point from the centre of a full-screen parent.
Vec2 FromCentre(Vec2 canvasPoint) { return {canvasPoint.x - 540, canvasPoint.y - 1200}; }

engine::Template LetterTemplate(int size) {
    const float pitch = Pitch(size);
    const float cell = pitch * 0.94f;
    return {"Letter" + std::string(kSizeNames[static_cast<std::size_t>(size)]), [pitch, cell](Object& o) {
                o.rect.size = {cell, cell};
                auto* image = o.AddComponent<engine::Image>();
                image->color = kCellColor;
                image->cornerRadius = cell * 0.22f;
                // SoupGenerator turns the override on once the cell is in the grid.
                auto* layer = o.AddComponent<engine::DrawLayer>();
                layer->overrideSorting = false;
                layer->order = kCellLayer;
                o.AddComponent<engine::Animator>();

                Object* text = o.CreateChild("Text");
                text->rect.Fill();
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

engine::Template LineTemplate(int size) {
    const float base = kLineBase[static_cast<std::size_t>(size)];
    return {"Line", [base](Object& o) {
                o.rect.size = {base, base};
                o.rect.scale = {kLineScale, kLineScale};
                auto* image = o.AddComponent<engine::Image>();
                image->cornerRadius = base / 2;
                image->touchTarget = false;
            }};
}

engine::Template WordEntryTemplate(int size) {
    const float font = kWordFont[static_cast<std::size_t>(size)];
    return {"Word", [font](Object& o) {
                o.rect.size = {330, 66};
                o.AddComponent<engine::Animator>();
                Object* text = o.CreateChild("text");
                text->rect.Fill();
                auto* label = text->AddComponent<engine::TextLabel>();
                label->fontSize = font;
                label->bold = true;
                label->color = style::kInk;
                Object* line = Placed(o, "line", {0, font * 0.3f});
                auto* bar = line->AddComponent<engine::Image>();
                bar->cornerRadius = font * 0.15f;
                bar->touchTarget = false;
                line->SetActive(false);
            }};
}

struct PuzzleTemplates {
    std::array<engine::Template, 4> letters;
    std::array<engine::Template, 4> lines;
    std::array<engine::Template, 4> wordEntries;
};

void BuildTopBar(Object& root, Timer& timer) {
    Object* bar = widgets::Panel(root, "TopBar", {1040, 170}, FromCentre(kTopBarCentre), style::kSky);
    bar->GetComponent<engine::Image>()->touchTarget = false;
    widgets::CodeLabel(*bar, "TimeTitle", "game_time", {460, 120}, {-250, 0}, style::kTitleSize, Color::White());
    Object* clock = widgets::Panel(*bar, "Clock", {380, 130}, {300, 0}, style::kPanel);
    clock->GetComponent<engine::Image>()->touchTarget = false;
    timer.minutesText = widgets::PlainLabel(*clock, "Minutes", "00", {150, 110}, {-90, 0}, 88, style::kInk);
    widgets::PlainLabel(*clock, "Colon", ":", {40, 110}, {0, 6}, 88, style::kInk);
    timer.secondsText = widgets::PlainLabel(*clock, "Seconds", "00", {150, 110}, {90, 0}, 88, style::kInk);
}

void BuildBoard(Object& root, SoupGenerator& generator, LineController& lineController) {
    Object* board = widgets::Panel(root, "Board", {kBoardPanel, kBoardPanel}, FromCentre(kBoardCentre), style::kPanel);
    board->GetComponent<engine::Image>()->touchTarget = false;
    for (int size = 0; size < 4; ++size) {
        const float pitch = Pitch(size);
        Object* container = board->CreateChild("Letters" + std::string(kSizeNames[static_cast<std::size_t>(size)]));
        container->rect.Fill();
        auto* grid = container->AddComponent<engine::GridLayout>();
        grid->columns = kSides[static_cast<std::size_t>(size)];
        grid->cellSize = {pitch * 0.94f, pitch * 0.94f};
        grid->spacing = {pitch * 0.06f, pitch * 0.06f};
        generator.letterContainers[static_cast<std::size_t>(size)] = container;
    }
    Object* lines = board->CreateChild("Lines");
    lines->rect.Fill();
    lines->AddComponent<engine::DrawLayer>()->order = kLineLayer;
    lineController.lineContainer = lines;
}

void BuildWordList(Object& root, WordController& words) {
    Object* panel = widgets::Panel(root, "WordList", kWordListSize, FromCentre(kWordListCentre), style::kPanel);
    panel->GetComponent<engine::Image>()->touchTarget = false;
    panel->GetComponent<engine::Image>()->outline = style::kPink;
    widgets::CodeLabel(*panel, "WordsTitle", "game_words", {600, 70}, {0, 160}, style::kBodyTextSize, style::kPink);
    for (int size = 0; size < 4; ++size) {
        Object* container =
            Placed(*panel, "Words" + std::string(kSizeNames[static_cast<std::size_t>(size)]), {1010, 320}, {0, -36});
        auto* grid = container->AddComponent<engine::GridLayout>();
        grid->columns = 3;
        grid->cellSize = {330, 60};
        grid->spacing = {6, 4};
        words.wordsContainers[static_cast<std::size_t>(size)] = container;
    }
}

void BuildSizeBar(Object& root) {
    Object* bar = Placed(root, "SizeBar", {1040, 130}, FromCentre(kSizeBarCentre));
    widgets::CodeLabel(*bar, "SizeTitle", "game_size", {200, 110}, {-420, 0}, style::kBodyTextSize, style::kInk);
    const Color colours[] = {style::kGreen, style::kSky, style::kPurple, style::kPink};
    for (int size = 0; size < 4; ++size) {
        const std::string name = kSizeNames[static_cast<std::size_t>(size)];
        engine::Button* button =
            widgets::BigButton(*bar, "Size" + name, name, false, {185, 110}, {static_cast<float>(-205 + size * 200), 0},
                               colours[size], style::kButtonTextSize);
        Object& object = button->GetObject();
        auto* choice = object.AddComponent<DifficultyLevelButton>();
        choice->levelDifficulty = static_cast<SoupGenerator::LevelDifficulty>(size);
        choice->buttonImage = object.GetComponent<engine::Image>();
        choice->selectedColor = colours[size];
        // Not chosen: the same hue, paler, so the chosen size stands out.
        choice->normalColor = {0.45f * colours[size].r + 0.4f, 0.45f * colours[size].g + 0.4f,
                               0.45f * colours[size].b + 0.4f, 1};
        engine::Ref<DifficultyLevelButton> target(choice);
        button->onClick.Subscribe(choice, [target] {
            if (target) target->SelectDifficultyLevel();
        });
    }
}

void BuildButtonBar(Object& root, WordController& words) {
    Object* bar = Placed(root, "ButtonBar", {1040, 170}, FromCentre(kButtonBarCentre));
    auto* handlers = bar->AddComponent<UIButtons>();
    engine::Ref<UIButtons> target(handlers);

    engine::Button* reset = widgets::BigButton(*bar, "ResetButton", "game_new", true, {420, 150}, {-300, 0},
                                               style::kOrange, style::kButtonTextSize);
    reset->onClick.Subscribe(handlers, [target] {
        if (target) target->ResetButton();
    });

    // The hint button: its star is the picture that ClueController brightens when a
    // rewarded ad is ready and dims otherwise.
    engine::Button* clue = widgets::BigButton(*bar, "ClueButton", "game_hint", true, {420, 150}, {140, 0},
                                              style::kPurple, style::kButtonTextSize);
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

    engine::Button* settings = widgets::BigButton(*bar, "SettingsButton", "", false, {150, 150}, {440, 0}, style::kSky,
                                                  style::kButtonTextSize);
    settings->GetObject().GetComponent<engine::Image>()->shape = engine::Image::Shape::Circle;
    Object* gear = Placed(settings->GetObject(), "Gear", {90, 90});
    auto* gearImage = gear->AddComponent<engine::Image>();
    gearImage->shape = engine::Image::Shape::Star;
    gearImage->color = Color::White();
    gearImage->touchTarget = false;
    Object* hub = Placed(*gear, "Hub", {36, 36});
    auto* hubImage = hub->AddComponent<engine::Image>();
    hubImage->shape = engine::Image::Shape::Circle;
    hubImage->color = style::kSky;
    hubImage->touchTarget = false;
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
    const Color tiles[] = {style::kOrange, style::kPink, style::kSky, style::kGreen};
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
        spawn->repeatTrigger = "pop";
        widgets::PlainLabel(*tile, "Letter", letters[i], {200, 200}, {}, 150, Color::White());
    }
    widgets::CodeLabel(*overlay, "SplashWords", "game_words", {900, 120}, {0, -170}, style::kTitleSize, style::kPurple);
    return overlay;
}

Object* BuildCelebration(engine::Scene& scene) {
    Object* party = scene.CreateRoot("Celebration");
    party->rect.Fill();
    party->AddComponent<engine::DrawLayer>()->order = kCelebrationLayer;
    Object* shade = party->CreateChild("Shade");
    shade->rect.Fill();
    auto* shadeImage = shade->AddComponent<engine::Image>();
    shadeImage->color = Color::Rgb255(255, 246, 224, 150);
    shadeImage->touchTarget = false;

    Object* panel = widgets::Panel(*party, "Panel", {920, 420}, {0, 420}, style::kPanel);
    panel->GetComponent<engine::Image>()->touchTarget = false;
    panel->GetComponent<engine::Image>()->outline = style::kPink;
    panel->AddComponent<engine::Animator>();
    auto* bounce = panel->AddComponent<SpawnOnEnable>();
    bounce->repeatEvery = 1.1;
    bounce->repeatTrigger = "hint";
    widgets::CodeLabel(*panel, "WellDone", "game_well_done", {860, 300}, {}, 110, style::kPink);

    // Stars and confetti burst in one after another around the panel and keep bouncing.
    const Color colours[] = {style::kOrange, style::kPink, style::kSky, style::kGreen, style::kPurple, style::kYellow};
    const Vec2 spots[] = {{-460, 720},  {-300, 800},  {-120, 760}, {110, 820}, {300, 760}, {450, 700},
                          {-470, 160},  {-280, 90},   {-60, 140},  {160, 80},  {350, 130}, {470, 200},
                          {-420, -200}, {-150, -260}, {130, -220}, {400, -280}};
    for (std::size_t i = 0; i < std::size(spots); ++i) {
        const bool star = i % 2 == 0;
        const float side = star ? 120.0f + 30.0f * static_cast<float>(i % 3) : 54.0f;
        Object* piece = Placed(*party, star ? "Star" : "Confetti", {side, star ? side : side * 0.5f}, spots[i]);
        piece->rect.rotation = star ? 0.0f : 25.0f * static_cast<float>(i % 5);
        auto* image = piece->AddComponent<engine::Image>();
        image->shape = star ? engine::Image::Shape::Star : engine::Image::Shape::RoundedRect;
        image->color = colours[i % std::size(colours)];
        image->cornerRadius = 8;
        image->touchTarget = false;
        piece->AddComponent<engine::Animator>();
        auto* spawn = piece->AddComponent<SpawnOnEnable>();
        spawn->delay = 0.07 * static_cast<double>(i);
        spawn->repeatEvery = 0.8 + 0.15 * static_cast<double>(i % 4);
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
    lineController->soupGenerator = generator;
    for (std::size_t size = 0; size < 4; ++size) {
        lineController->lineBaseSize[size] = kLineBase[size];
        lineController->lineExtraWidth[size] = kLineExtra[size];
    }

    auto* timer = root->AddComponent<Timer>();
    generator->timer = timer;
    BuildTopBar(*root, *timer);
    BuildBoard(*root, *generator, *lineController);
    BuildWordList(*root, *words);
    BuildSizeBar(*root);
    BuildButtonBar(*root, *words);
    auto* space = root->AddComponent<BannerSpace>();
    for (const char* row : {"TopBar", "Board", "WordList", "SizeBar", "ButtonBar"})
        if (Object* object = root->FindChild(row)) space->rows.emplace_back(object);

    generator->celebration = BuildCelebration(scene);
    generator->splash = BuildSplashOverlay(scene);
}

}  // namespace

void RegisterWordSearch(engine::App& app) {
    auto templates = std::make_shared<PuzzleTemplates>();
    for (int size = 0; size < 4; ++size) {
        templates->letters[static_cast<std::size_t>(size)] = LetterTemplate(size);
        templates->lines[static_cast<std::size_t>(size)] = LineTemplate(size);
        templates->wordEntries[static_cast<std::size_t>(size)] = WordEntryTemplate(size);
    }
    app.Scenes().Register("Word_Search", [templates](engine::Scene& scene) { BuildWordSearch(scene, *templates); });
}

}  // namespace scenes
