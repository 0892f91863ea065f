#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/backends/headless/HeadlessPlatform.h"
#include "engine/backends/sdl/FontFinder.h"
#include "engine/backends/sdl/FontLibrary.h"
#include "engine/backends/sdl/SdlPlatform.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/ui/TextLabel.h"
#include "game/gate/GateQuestions.h"
#include "game/gate/ParentalGate.h"
#include "game/puzzle/SoupGenerator.h"
#include "game/puzzle/WordController.h"
#include "game/shell/GameManager.h"
#include "game/texts/GameTextsContainer.h"
#include "game/texts/LanguageCode.h"
#include "game/texts/SetText.h"
#include "game/texts/Texts.h"
#include "scenes/FitLabel.h"
#include "scenes/GameScenes.h"
#include "scenes/Style.h"

namespace {

// Room a text must leave free on each side of its box, as a share of its font size: the
// renderer shrinks a text that does not fit, so a label that only just fits looks squeezed
// against its button or frame. (The labels' own fitting keeps the same margin.)
constexpr float kSideMargin = scenes::FitLabel::kSideMargin;

std::string PathOf(const engine::Object& object) {
    std::string path = object.Name();
    for (const engine::Object* o = object.Parent(); o; o = o->Parent()) path = o->Name() + "/" + path;
    return path;
}

// The words of a list file: families split by bars, words by commas.
std::vector<std::string> WordsOf(const std::string& file) {
    std::ifstream in(file);
    std::vector<std::string> words;
    std::string line;
    while (std::getline(in, line)) {
        std::replace(line.begin(), line.end(), '|', ',');  // families are split by bars
        std::stringstream cells(line);
        std::string word;
        while (std::getline(cells, word, ',')) {
            word.erase(std::remove_if(word.begin(), word.end(), [](char c) { return c == '\r' || c == ' '; }),
                       word.end());
            if (!word.empty()) words.push_back(word);
        }
    }
    return words;
}

std::size_t Letters(const std::string& utf8) {
    return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// Every label of every scene, in all the game's languages, measured with the real font: the
// app runs on the desktop platform, so the labels fit themselves with that font too.
class LabelFitTest : public ::testing::Test {
protected:
    static engine::AppOptions Options() {
        engine::AppOptions options;
        options.seed = 3;
        options.assetsDir = SOPA_SOURCE_ASSETS_DIR;
        options.device.systemLanguage = "English";
        return options;
    }

    LabelFitTest() {
        auto platform = std::make_unique<engine::SdlPlatform>(engine::FontFinder::Find("", ""));
        fonts = &platform->Fonts();
        app = std::make_unique<engine::App>(Options(), std::move(platform));
        scenes::RegisterAll(*app, {});
    }

    // Fails when `text` at the label's size is too wide or too tall for `box` with margins.
    void ExpectFits(const std::string& where, const engine::TextLabelBase& label, engine::Vec2 box) {
        const std::string& text = label.Text();
        if (text.empty()) return;
        ++measured;
        const float width = fonts->Width(text, label.fontSize, label.bold);
        const float room = box.x - 2 * kSideMargin * label.fontSize;
        EXPECT_LE(width, room) << where << " '" << text << "' at " << label.fontSize << ": " << width
                               << " wide in a box of " << box.x;
        // Big enough for a child to read, as fitted.
        EXPECT_GE(label.fontSize, scenes::style::kMinTextSize - 0.01f)
            << where << " '" << text << "' is drawn at " << label.fontSize;
        // The em (capitals with their accents) within the box's height.
        EXPECT_LE(label.fontSize, box.y) << where << " '" << text << "' at " << label.fontSize << " in a box " << box.y
                                         << " tall";
    }

    void Walk(const engine::Object& object, const std::string& language) {
        if (const auto* label = object.GetComponent<engine::TextLabelBase>())
            ExpectFits(PathOf(object) + " in " + language, *label, object.WorldRect().Size());
        for (std::size_t i = 0; i < object.ChildCount(); ++i) Walk(*object.Child(i), language);
    }

    void CheckEveryScene(const std::string& language) {
        for (engine::Scene* scene : app->GetWorld().Scenes())
            for (std::size_t i = 0; i < scene->RootCount(); ++i) Walk(*scene->Root(i), language);
    }

    // Past the splash and the first-game intro, on the puzzle.
    void OpenPuzzle() {
        const bool intro = SoupGenerator::displaySplash;
        SoupGenerator::displaySplash = false;
        app->Scenes().LoadNow("Splash");
        app->Step();
        CheckEveryScene("the splash");
        app->RunFor(3);
        SoupGenerator::displaySplash = intro;
        ASSERT_EQ(app->Scenes().ActiveName(), "Word_Search");
        app->RunFor(2);
    }

    void SetLanguage(Texts::LanguageCode language) {
        GameManager::Instance->Get()->language_ = language;
        app->Step();
        app->Step();
    }

    std::unique_ptr<engine::App> app;
    engine::FontLibrary* fonts = nullptr;
    int measured = 0;
};

TEST_F(LabelFitTest, EveryLabelFitsItsBoxInEveryLanguage) {
    ASSERT_TRUE(fonts->HasFont()) << "the test measures with the game's real font";
    OpenPuzzle();
    // Every window open at once, so their labels take their texts and sizes.
    // The celebration's new-best part too, which shows in place of its best time.
    const std::vector<std::string> windows{"SettingsWindow", "RateWindow",  "RatePrompt", "Celebration",
                                           "SplashOverlay",  "ConsentForm", "NewBest"};
    for (engine::Scene* scene : app->GetWorld().Scenes())
        for (std::size_t i = 0; i < scene->RootCount(); ++i) {
            engine::Object* root = scene->Root(i);
            for (const std::string& window : windows) {
                if (root->Name() == window) root->SetActive(true);
                if (engine::Object* child = root->FindDescendant(window)) child->SetActive(true);
            }
        }
    for (int language = 0; language < Texts::kLanguageCount; ++language) {
        const auto code = static_cast<Texts::LanguageCode>(language);
        SetLanguage(code);
        CheckEveryScene(Texts::LanguageCodeName(code));
    }
    EXPECT_GT(measured, 11 * 40);
}

// The parental gate's window with each of its questions, and shut after a wrong answer.
TEST_F(LabelFitTest, EveryQuestionOfTheParentalGateFitsInEveryLanguage) {
    ASSERT_TRUE(fonts->HasFont());
    OpenPuzzle();
    ParentalGate::Ask({});
    ParentalGate* gate = ParentalGate::Instance->Get();
    ASSERT_TRUE(gate && gate->IsOpen());
    engine::Object& window = *gate->window;
    for (int language = 0; language < Texts::kLanguageCount; ++language) {
        const auto code = static_cast<Texts::LanguageCode>(language);
        SetLanguage(code);
        for (int q = 0; q < static_cast<int>(gate::GateQuestions().size()); ++q) {
            gate->ShowQuestion(q);
            app->Step();
            Walk(window, Texts::LanguageCodeName(code));
        }
    }
    gate->PressDigit(1);
    gate->PressOk();
    for (int language = 0; language < Texts::kLanguageCount; ++language) {
        const auto code = static_cast<Texts::LanguageCode>(language);
        SetLanguage(code);
        Walk(window, std::string(Texts::LanguageCodeName(code)) + ", shut");
    }
    EXPECT_GT(measured, 11 * 23 * 10);
}

TEST_F(LabelFitTest, EveryWordFitsItsEntryInTheListOnEveryBoardItCanBeOn) {
    ASSERT_TRUE(fonts->HasFont());
    OpenPuzzle();
    const WordController* words = engine::Find("WordSearch")->GetComponent<WordController>();
    constexpr int kSides[] = {6, 9, 12, 15};
    for (int language = 0; language < Texts::kLanguageCount; ++language) {
        const std::string name = Texts::LanguageCodeName(static_cast<Texts::LanguageCode>(language));
        const auto list = WordsOf(std::string(SOPA_SOURCE_ASSETS_DIR) + "/words/" + name + ".txt");
        EXPECT_GT(list.size(), 100u) << name;
        for (int size = 0; size < 4; ++size) {
            // Entries of this size's template for the words that can be on its board. A word that
            // fits the first entry at the template's own size is measured there; the others get
            // an entry of their own, so the label's fitting is what is measured.
            engine::Object* holder = engine::Find("WordSearch")->CreateChild("Entries");
            const auto& entryTemplate = words->wordTexts[static_cast<std::size_t>(size)];
            engine::Object* first = engine::Instantiate(entryTemplate, holder);
            app->Step();
            const engine::Object* firstText = first->FindChild("text");
            const auto& firstLabel = *firstText->GetComponent<engine::TextLabel>();
            const engine::Vec2 box = firstText->WorldRect().Size();
            const float room = box.x - 2 * kSideMargin * firstLabel.fontSize;
            std::vector<engine::Object*> entries;
            for (const std::string& word : list) {
                if (Letters(word) > static_cast<std::size_t>(kSides[size])) continue;
                if (fonts->Width(word, firstLabel.fontSize, firstLabel.bold) <= room) {
                    ++measured;
                    continue;
                }
                engine::Object* entry = engine::Instantiate(entryTemplate, holder);
                entry->FindChild("text")->GetComponent<engine::TextLabel>()->SetText(word);
                entries.push_back(entry);
            }
            app->Step();
            for (engine::Object* entry : entries) {
                const engine::Object* text = entry->FindChild("text");
                ExpectFits(name + " list on " + std::to_string(kSides[size]), *text->GetComponent<engine::TextLabel>(),
                           text->WorldRect().Size());
            }
            engine::Destroy(holder);
            app->Step();
        }
    }
    EXPECT_GT(measured, 11 * 4 * 100);
}

}  // namespace
