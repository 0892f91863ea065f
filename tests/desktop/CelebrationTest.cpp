/*
 * Loads the Word_Search scene in a headless app, switches on its Celebration root and steps
 * through 3.5 s of the app's clock, building the draw list after each step. One test maps the
 * corners of the card, text and star items to the screen and keeps them inside windows of several
 * shapes; the other turns on reduced motion and expects transforms without turn or swell. Both
 * look only at draw items, recognised by kind, shape and rectangle. SoupGenerator::displaySplash
 * is shared by the whole process, so it is cleared before the scene loads and then put back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/app/App.h"
#include "engine/backends/draw/DrawListBuilder.h"
#include "engine/backends/headless/HeadlessPlatform.h"
#include "engine/core/Scene.h"
#include "game/puzzle/SoupGenerator.h"
#include "scenes/GameScenes.h"

namespace {

// The celebration as drawn, frame by frame through its 3.5 s, in windows of many shapes: its
// card, its text and its stars, with every tilt and swell, stay inside the window.
TEST(Celebration, TheCardAndItsStarsStayInsideTheWindowAtEverySize) {
    struct Size {
        int width, height;
    };
    // The first two sizes share the ratio 0.45 at different resolutions, 360x1000 is narrower,
    // 720x1280 is wider and 1000x700 lies on its side.
    for (const Size size : {Size{450, 1000}, Size{1080, 2400}, Size{360, 1000}, Size{720, 1280}, Size{1000, 700}}) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        engine::AppOptions options;
        options.seed = 2;
        options.assetsDir = SOPA_SOURCE_ASSETS_DIR;
        options.device.screenWidth = size.width;
        options.device.screenHeight = size.height;
        engine::App app(options, std::make_unique<engine::HeadlessPlatform>());
        scenes::RegisterAll(app, {});
        const bool intro = SoupGenerator::displaySplash;
        SoupGenerator::displaySplash = false;
        app.Scenes().LoadNow("Word_Search");
        app.Step();
        // Restored before the first ASSERT, because a failed ASSERT leaves the test at once and
        // would leak the cleared flag into later tests.
        SoupGenerator::displaySplash = intro;
        engine::Object* party = nullptr;
        engine::Scene* scene = app.Scenes().Active();
        for (std::size_t i = 0; i < scene->RootCount(); ++i)
            if (scene->Root(i)->Name() == "Celebration") party = scene->Root(i);
        ASSERT_NE(party, nullptr);
        // With its new-best part, which brings more stars.
        party->FindDescendant("NewBest")->SetActive(true);
        // Comes after NewBest is switched on, so that part is already active when the celebration
        // starts.
        party->SetActive(true);
        const engine::Object* card = party->FindChild("Panel");
        ASSERT_NE(card, nullptr);
        const engine::Object* words = card->FindChild("WellDone");
        ASSERT_NE(words, nullptr);

        engine::DrawListBuilder builder;
        float widest = 0;  // how far the card reached, in pixels from the window's centre
        int checked = 0;
        // The end is measured on the app's clock, not in steps, so the whole 3.5 s are covered
        // whatever length a step has.
        for (double start = app.Time().now; app.Time().now < start + 3.5;) {
            app.Step();
            // Items are matched to the card by exact rectangle, so the rectangle is read again
            // after each step, from the same state the builder is about to draw.
            const engine::Rect cardRect = card->WorldRect();
            for (const engine::DrawItem& item : builder.Build(app).items) {
                const bool isCard = item.rect == cardRect && item.kind == engine::DrawItem::Kind::Shape;
                const bool isText = item.kind == engine::DrawItem::Kind::Text && item.rect == words->WorldRect();
                const bool isStar =
                    item.kind == engine::DrawItem::Kind::Shape && item.shape == engine::Image::Shape::Star;
                if (!isCard && !isText && !isStar) continue;
                const engine::Rect& r = item.rect;
                for (engine::Vec2 corner :
                     {engine::Vec2{r.x, r.y}, engine::Vec2{r.x + r.width, r.y}, engine::Vec2{r.x, r.y + r.height},
                      engine::Vec2{r.x + r.width, r.y + r.height}}) {
                    // The tilt and swell are in toScreen, not in the rectangle, so the corners
                    // have to be mapped before they are compared. Four corners are enough: an
                    // affine transform turns a rectangle into a parallelogram, and if its corners
                    // lie inside the window, so does the rest.
                    const engine::Vec2 p = item.toScreen.Apply(corner);
                    ++checked;
                    // Measures half the card's width, so the 0.4 asked for after the loop means a
                    // card spanning about 80 % of the width. At 450x1000 that is 0.4 x 450 = 180
                    // pixels. At 1000x700 the height sets the limit: 700 x 1080 / 2400 = 315, and
                    // 0.4 x 315 = 126.
                    if (isCard) widest = std::max(widest, std::abs(p.x - size.width / 2.0f));
                    EXPECT_TRUE(p.x >= 0 && p.x <= size.width && p.y >= 0 && p.y <= size.height)
                        << (isCard   ? "card"
                            : isText ? "text"
                                     : "star")
                        << " corner at (" << p.x << ", " << p.y << ") at " << app.Time().now - start << " s";
                }
            }
        }
        // If nothing matched, the corner checks would pass without having run. At four corners an
        // item, more than 100 means at least 26 items were seen.
        EXPECT_GT(checked, 100);
        // Big: the card spans most of the window's width when it cheers.
        EXPECT_GT(widest, 0.4f * static_cast<float>(std::min(size.width, size.height * 1080 / 2400)));
    }
}

// Calm play: the celebration only fades in; the card never turns or swells, the stars never
// spin and no confetti falls (none is drawn at all).
TEST(Celebration, CalmKeepsItStill) {
    engine::AppOptions options;
    options.seed = 2;
    options.assetsDir = SOPA_SOURCE_ASSETS_DIR;
    engine::App app(options, std::make_unique<engine::HeadlessPlatform>());
    scenes::RegisterAll(app, {});
    const bool intro = SoupGenerator::displaySplash;
    SoupGenerator::displaySplash = false;
    app.Scenes().LoadNow("Word_Search");
    app.Step();
    SoupGenerator::displaySplash = intro;
    // Set before the party is switched on, so the celebration is calm from its first frame.
    app.SetReducedMotion(true);
    engine::Object* party = nullptr;
    engine::Scene* scene = app.Scenes().Active();
    for (std::size_t i = 0; i < scene->RootCount(); ++i)
        if (scene->Root(i)->Name() == "Celebration") party = scene->Root(i);
    ASSERT_NE(party, nullptr);
    party->FindDescendant("NewBest")->SetActive(true);
    party->SetActive(true);
    // Read once, unlike in the test above: a calm card keeps its rectangle. If it moved, no item
    // would match any more and the count at the end would fall short.
    const engine::Rect cardRect = party->FindChild("Panel")->WorldRect();
    engine::DrawListBuilder builder;
    int cards = 0;
    for (double start = app.Time().now; app.Time().now < start + 3.5;) {
        app.Step();
        const bool settled = app.Time().now > start + 0.3;  // every piece of confetti has its trigger
        for (const engine::DrawItem& item : builder.Build(app).items) {
            if (item.kind != engine::DrawItem::Kind::Shape) continue;
            const bool card = item.rect == cardRect;
            const bool star = item.shape == engine::Image::Shape::Star;
            // Confetti is known only by its size of 60 x 30 canvas units, so a change to the size
            // of the pieces must be made here too, or the check finds nothing.
            const bool piece = party->FindChild("Confetti") && item.rect.width == 60 && item.rect.height == 30;
            if (settled) { EXPECT_FALSE(piece) << "confetti drawn at " << app.Time().now - start << " s"; }
            if (!card && !star) continue;
            // No turn and no swell: the transform is the canvas's own.
            const engine::Affine& m = item.toScreen;
            // A turn would show in b and c: one degree alone puts about 0.017 times the scale
            // there, far above the 1e-4 allowed. A swell would show in a, which otherwise equals
            // the canvas scale.
            EXPECT_NEAR(m.b, 0, 1e-4) << (card ? "the card" : "a star") << " turns at " << app.Time().now - start;
            EXPECT_NEAR(m.c, 0, 1e-4);
            EXPECT_NEAR(m.a, app.CanvasScale(), 1e-4) << (card ? "the card" : "a star") << " swells";
            cards += card;
        }
    }
    // Only the card is counted, not the stars, which proves that the card was really among the
    // items checked.
    EXPECT_GT(cards, 100);
}

}  // namespace
