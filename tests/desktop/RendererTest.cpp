/*
 * Tests the drawn picture itself: a small scene is built, turned into a draw list, rendered to a
 * surface and then judged by the colours at chosen points. Load runs a lambda that creates the
 * objects, Draw renders the app's current state and returns the list, and At reads the surface as
 * the last Draw left it, so a change to an object shows only after another Draw. Points are given
 * in canvas units with y growing upwards. Other tests read the text cache's counters or the list's
 * hash, where the cost or identity of a frame matters rather than its look.
 */
#include "engine/ui/Animator.h"
#include "tests/desktop/SurfaceFixture.h"

namespace desktoptest {
namespace {

using engine::Color;
using engine::Image;
using engine::Object;
using engine::Rect;
using engine::Scene;
using engine::Vec2;

// GoogleTest makes a new fixture object for each test, and the tests that count text renderings
// rely on the count starting from zero.
class Renderer : public SurfaceTest {
protected:
    // A wide label of big letters in the middle of the canvas.
    engine::TextLabel* LoadBigLabel() {
        // The lambda fills this in through its reference capture, so the pointer is good only
        // because Load builds the scene before it returns. The label's box spans x 40 to 1040 and
        // y 1050 to 1350, the area that the colour counts below sample.
        engine::TextLabel* label = nullptr;
        Load([&label](Scene& scene) {
            Object* object = scene.CreateRoot("Label");
            object->rect.Place({0, 0}, {1000, 300}, {540, 1200});
            label = object->AddComponent<engine::TextLabel>();
            label->SetText("WWWW");
            label->fontSize = 200;
        });
        return label;
    }
};

TEST_F(Renderer, ImagesFillTheirShapeWithTheirColour) {
    Load([](Scene& scene) {
        Box(scene, "Square", {100, 100, 300, 200}, Color::Rgb255(255, 0, 0));
        Box(scene, "Ball", {500, 100, 300, 300}, Color::Rgb255(0, 0, 255), Image::Shape::Circle);
        Box(scene, "Star", {100, 1000, 400, 400}, Color::Rgb255(0, 160, 0), Image::Shape::Star);
        Object* pill = Box(scene, "Pill", {100, 600, 600, 200}, Color::Rgb255(255, 140, 0));
        // Half the pill's height of 200, so each end is a full half circle.
        pill->GetComponent<Image>()->cornerRadius = 100;
    });
    Draw();
    EXPECT_TRUE(Near(At({250, 200}), 255, 0, 0)) << At({250, 200});
    EXPECT_TRUE(Near(At({104, 104}), 255, 0, 0)) << "a square keeps its corners";
    EXPECT_TRUE(IsBackground(At({450, 200})));
    EXPECT_TRUE(Near(At({650, 250}), 0, 0, 255));
    // The ball's centre is (650, 250) and its radius 150; this point is about 198 away, inside the
    // rectangle but well outside the circle.
    EXPECT_TRUE(IsBackground(At({510, 110}))) << "a circle leaves the corners of its rectangle";
    EXPECT_TRUE(Near(At({300, 1200}), 0, 160, 0));
    EXPECT_TRUE(Near(At({300, 1395}), 0, 160, 0)) << "the star's upper point";
    EXPECT_TRUE(IsBackground(At({110, 1390}))) << "between the star's points";
    EXPECT_TRUE(Near(At({400, 700}), 255, 140, 0));
    // The left end curves about (200, 700) with radius 100, and this point is about 133 from
    // there.
    EXPECT_TRUE(IsBackground(At({106, 606}))) << "the pill's rounded end";
}

TEST_F(Renderer, RotatedSemiTransparentBarsTurnAboutTheirMidpoint) {
    Load([](Scene& scene) {
        // A bar 800 long and 80 thick centred on (540, 1200), turned 45 degrees.
        Object* bar = Box(scene, "Line", {140, 1160, 800, 80}, Color{1, 0, 0, 0.5f});
        bar->rect.rotation = 45;
        bar->GetComponent<Image>()->cornerRadius = 40;
    });
    Draw();
    const float d = 250;  // along the bar's axis, up and to the right
    // Half of pure red over white: red stays 255, while green and blue come to 0.5 * 0 + 0.5 *
    // 255, rounded to 128. Blending twice where the bar's triangles meet would give a darker red.
    EXPECT_TRUE(Near(At({540, 1200}), 255, 128, 128)) << At({540, 1200});
    // A step of 250 on both axes is about 354 along the bar, short of 360, where its rounded end
    // begins (half the length, 400, less the radius, 40).
    EXPECT_TRUE(Near(At({540 + d, 1200 + d}), 255, 128, 128)) << At({540 + d, 1200 + d});
    EXPECT_TRUE(Near(At({540 - d, 1200 - d}), 255, 128, 128));
    EXPECT_TRUE(IsBackground(At({540 + d, 1200}))) << "the unrotated bar would cover this";
    EXPECT_TRUE(IsBackground(At({540 + d, 1200 - d}))) << "the other diagonal";
}

TEST_F(Renderer, LaterItemsInTheDrawingOrderCoverEarlierOnes) {
    Load([](Scene& scene) {
        Object* top = Box(scene, "Top", {100, 100, 400, 400}, Color::Rgb255(0, 0, 255));
        // The boxes overlap from 300 to 500 on both axes. Without this layer the later box,
        // Bottom, would be expected on top at (400, 400).
        top->AddComponent<engine::DrawLayer>()->order = 5;
        Box(scene, "Bottom", {300, 300, 400, 400}, Color::Rgb255(255, 0, 0));
    });
    Draw();
    EXPECT_TRUE(Near(At({400, 400}), 0, 0, 255)) << "the higher layer wins though it was created first";
    EXPECT_TRUE(Near(At({600, 600}), 255, 0, 0));
}

// A panel over the whole window in the background's colour (a splash's, over the pieces it
// reveals) hides what lies under it: the picture is the one drawn without those pieces, to
// the pixel. A piece at the window's edge would show through the panel's soft rim, and does.
TEST_F(Renderer, ACoverOfTheBackgroundsColourHidesWhatIsUnderIt) {
    const Color cream = Color::Rgb255(255, 246, 224);
    Object* inside = nullptr;
    Object* atTheEdge = nullptr;
    Load([&](Scene& scene) {
        Box(scene, "Background", {0, 0, 1080, 2400}, cream);
        inside = Box(scene, "Inside", {400, 1000, 200, 200}, Color::Rgb255(0, 0, 255), Image::Shape::Circle);
        atTheEdge = Box(scene, "AtTheEdge", {0, 0, 300, 300}, Color::Rgb255(0, 0, 255));
        Box(scene, "Cover", {0, 0, 1080, 2400}, cream);
        Box(scene, "Shown", {100, 100, 200, 200}, Color::Rgb255(255, 0, 0), Image::Shape::Star);
    });
    auto picture = [this] {
        Draw();
        const auto* pixels = static_cast<const Uint32*>(surface->pixels);
        // The pixels are copied because the next Draw overwrites the surface. Taking them as one
        // run of kWidth * kHeight relies on rows without padding between them.
        return std::vector<Uint32>(pixels, pixels + kWidth * kHeight);
    };
    // The edge piece must be off for both pictures, since it does show through the rim. The two
    // then differ only in whether the circle under the cover is active.
    atTheEdge->SetActive(false);
    const std::vector<Uint32> hidden = picture();
    inside->SetActive(false);
    EXPECT_TRUE(picture() == hidden) << "the piece under the cover left a trace";
    // Read from the second picture, in which both blue pieces are off, so it is the plain colour
    // of the corner to compare with once the edge piece is back.
    const SDL_Color corner = At({0.5f, 0.5f});
    atTheEdge->SetActive(true);
    Draw();
    EXPECT_NE(At({0.5f, 0.5f}).b, corner.b) << "the piece at the edge shows through the cover's rim";
    EXPECT_TRUE(Near(At({540, 1200}), 255, 246, 224)) << At({540, 1200});
    EXPECT_TRUE(Near(At({200, 200}), 255, 0, 0));
}

TEST_F(Renderer, OutlinesRingTheFill) {
    Load([](Scene& scene) {
        Object* box = Box(scene, "Panel", {100, 100, 600, 400}, Color::Rgb255(255, 255, 0));
        auto* image = box->GetComponent<Image>();
        image->outline = Color::Rgb255(0, 0, 0);
        image->outlineWidth = 20;
        image->cornerRadius = 40;
    });
    Draw();
    EXPECT_TRUE(Near(At({400, 300}), 255, 255, 0));
    // This point and the next lie 10 inside the panel's edge, so the 20 wide outline must cover
    // the fill there; one drawn outwards would leave them yellow.
    EXPECT_TRUE(Near(At({400, 110}), 0, 0, 0)) << At({400, 110});
    EXPECT_TRUE(Near(At({690, 300}), 0, 0, 0));
}

TEST_F(Renderer, TextIsDrawnInItsColourAndRenderedOnlyWhenItChanges) {
    engine::TextLabel* label = LoadBigLabel();
    label->bold = true;
    label->color = Color::Rgb255(200, 0, 0);
    ASSERT_TRUE(fonts.HasFont());
    // Counts the points of an 8 unit grid over the label's box that are near the colour. The
    // glyphs' exact shapes depend on the font, so the tests ask for more than 40 hits rather than
    // for fixed points.
    auto count = [this](int r, int g, int b) {
        int n = 0;
        for (float x = 40; x < 1040; x += 8)
            for (float y = 1050; y < 1350; y += 8) n += Near(At({x, y}), r, g, b, 30);
        return n;
    };
    Draw();
    const long long first = sdl.Texts().Renders();
    EXPECT_EQ(first, 1);
    EXPECT_GT(count(200, 0, 0), 40);
    Draw();
    EXPECT_EQ(sdl.Texts().Renders(), first) << "an unchanged label costs no rendering";
    label->color = Color::Rgb255(0, 0, 200);
    Draw();
    EXPECT_EQ(sdl.Texts().Renders(), first) << "a new colour is a tint, not a new rendering";
    EXPECT_EQ(count(200, 0, 0), 0);
    EXPECT_GT(count(0, 0, 200), 40);
    label->SetText("MMMM");
    Draw();
    EXPECT_EQ(sdl.Texts().Renders(), first + 1);
}

TEST_F(Renderer, ALabelWhoseColourKeepsChangingLeavesNoColouredCopiesBehind) {
    engine::TextLabel* label = LoadBigLabel();
    ASSERT_TRUE(fonts.HasFont());
    // Red goes from 0 to 232 in steps of 8, so each of the 30 frames needs a colour not seen
    // before, as a tween would.
    for (int i = 0; i < 30; ++i) {
        label->color = Color::Rgb255(i * 8, 0, 0);
        Draw();
    }
    EXPECT_LE(sdl.Texts().InColours(), 2u) << "the colours of a tween are freed as it goes";
    // Frames with an unchanged colour give the cache the chance to drop the copy left from the
    // colour before.
    for (int i = 0; i < 3; ++i) Draw();
    EXPECT_EQ(sdl.Texts().InColours(), 1u) << "the colour it stays in";
    label->color = Color{0, 0, 1, 0.5f};
    Draw();
    EXPECT_EQ(sdl.Texts().InColours(), 1u) << "a see-through label is tinted, not copied";
    EXPECT_EQ(sdl.Texts().Renders(), 1) << "the font was rendered once";
}

TEST_F(Renderer, ATextTooWideForItsBoxIsShrunkToFit) {
    Load([](Scene& scene) {
        Object* object = scene.CreateRoot("Label");
        object->rect.Place({0, 0}, {300, 100}, {540, 1200});
        auto* label = object->AddComponent<engine::TextLabel>();
        label->SetText("A LONG LABEL THAT DOES NOT FIT");
        label->fontSize = 80;
        label->color = Color::Rgb255(0, 0, 0);
    });
    Draw();
    int inside = 0, outside = 0;
    for (float y = 1100; y < 1300; y += 4) {
        for (float x = 390; x < 690; x += 4) inside += Near(At({x, y}), 0, 0, 0, 80);
        // The box starts at x 390; stopping at 370 leaves 20 units of leeway before a dark point
        // counts as spilled text.
        for (float x = 100; x < 370; x += 4) outside += Near(At({x, y}), 0, 0, 0, 80);
    }
    EXPECT_GT(inside, 10);
    EXPECT_EQ(outside, 0);
}

TEST_F(Renderer, ATallBoxWrapsBetweenWordsButNeverCutsAWord) {
    struct Case {
        const char* text;
        bool wraps;
    };
    // Both are too wide for one line of the box, which has room for three lines.
    for (const Case& c : {Case{"ПОДСКАЗКА", false}, Case{"NEW GAME", true}}) {
        // The scene is registered again under the same name for each case. Capturing c by
        // reference works because LoadNow builds the scene within the same turn of the loop.
        app.Scenes().Register("Demo", [&c](Scene& scene) {
            Object* object = scene.CreateRoot("Label");
            object->rect.Place({0, 0}, {300, 360}, {540, 1200});
            auto* label = object->AddComponent<engine::TextLabel>();
            label->SetText(c.text);
            label->fontSize = 100;
            label->color = Color::Rgb255(0, 0, 0);
        });
        app.Scenes().LoadNow("Demo");
        Draw();
        // Starting values that any dark point replaces. If nothing is drawn, top stays 0 and
        // bottom 1e9, so the assertion after the scan fails instead of measuring an empty picture.
        float top = 0, bottom = 1e9f;
        for (float y = 1000; y < 1400; y += 2)
            for (float x = 380; x < 700; x += 2)
                if (Near(At({x, y}), 0, 0, 0, 100)) {
                    top = std::max(top, y);
                    bottom = std::min(bottom, y);
                }
        ASSERT_GT(top, bottom) << c.text << " is drawn";
        if (c.wraps) EXPECT_GT(top - bottom, 150) << c.text << " takes two lines";
        else EXPECT_LT(top - bottom, 100) << c.text << " stays on one line, shrunk";
    }
}

TEST_F(Renderer, AnimatorTriggersPlayAsTweens) {
    engine::Animator* animator = nullptr;
    Object* cell = nullptr;
    Load([&](Scene& scene) {
        cell = Box(scene, "Cell", {440, 1100, 200, 200}, Color::Rgb255(255, 0, 0));
        animator = cell->AddComponent<engine::Animator>();
        // A child follows its parent's tween.
        Object* dot = cell->CreateChild("Dot");
        // Placed 80 to the right of the cell's centre, (540, 1200), so at rest the dot is centred
        // on (620, 1200) and spans x 600 to 640.
        dot->rect.Place({0.5f, 0.5f}, {40, 40}, {80, 0});
        dot->AddComponent<Image>()->color = Color::Rgb255(0, 0, 255);
    });
    const Vec2 dotAtRest{620, 1200};
    animator->SetTrigger("spawn");
    auto list = Draw();
    // No time has passed since the trigger, so this is the tween's first moment; the list must
    // report movement although nothing of the cell is visible yet.
    EXPECT_TRUE(list.moving);
    EXPECT_TRUE(IsBackground(At({540, 1200}))) << "a spawn starts from nothing";
    app.Step(1, 1);
    list = Draw();
    EXPECT_FALSE(list.moving);
    EXPECT_TRUE(Near(At({540, 1200}), 255, 0, 0));
    EXPECT_TRUE(Near(At(dotAtRest), 0, 0, 255));

    animator->SetTrigger("pop");
    app.Step(0.11, 0.11);  // near the top of the bounce
    Draw();
    // The cell's left edge rests at 440. Red at 425, 115 from the centre, needs a scale above
    // 1.15.
    EXPECT_TRUE(Near(At({445 - 20, 1200}), 255, 0, 0)) << "the popped cell is bigger";
    // 640 is the dot's right edge at rest. At a scale of 1.15 the dot would span about 609 to 655,
    // which puts this point well inside it.
    EXPECT_TRUE(Near(At({dotAtRest.x + 20, 1200}), 0, 0, 255)) << "and its child moves out with it";

    animator->SetTrigger("close");
    app.Step(1, 1);
    list = Draw();
    EXPECT_TRUE(IsBackground(At({540, 1200}))) << "closed and still shown: stays out";
    EXPECT_EQ(list.items.size(), 0u);

    // No further step is run from here on, so it is hiding and showing the cell that brings it
    // back, not a tween playing on.
    cell->SetActive(false);
    Draw();
    cell->SetActive(true);
    Draw();
    EXPECT_TRUE(Near(At({540, 1200}), 255, 0, 0)) << "shown again after being hidden: the old close is spent";
}

TEST_F(Renderer, HintGlowsAroundItsObject) {
    engine::Animator* animator = nullptr;
    Load([&](Scene& scene) {
        Object* cell = Box(scene, "Cell", {440, 1100, 200, 200}, Color::Rgb255(255, 0, 0));
        animator = cell->AddComponent<engine::Animator>();
    });
    animator->SetTrigger("hint");
    app.Step(0.5, 0.5);
    Draw();
    // The cell's lower edge is at y 1100, so this point is 40 below it, where only the glow can
    // have changed the background.
    const SDL_Color halo = At({540, 1100 - 40});
    EXPECT_FALSE(IsBackground(halo)) << "a glow just outside the cell";
    EXPECT_GT(halo.r, 200);
    EXPECT_GT(halo.g, halo.b);
}

TEST_F(Renderer, TheHashTellsWhetherThePictureChanged) {
    Object* box = nullptr;
    Load([&](Scene& scene) { box = Box(scene, "Box", {100, 100, 200, 200}, Color::Rgb255(255, 0, 0)); });
    const auto first = builder.Build(app);
    EXPECT_EQ(builder.Build(app).hash, first.hash);
    box->rect.position.x += 1;
    EXPECT_NE(builder.Build(app).hash, first.hash);
    // Puts the box back where it was, so that the see-through colour is the only difference left
    // from the first list.
    box->rect.position.x -= 1;
    box->GetComponent<Image>()->color.a = 0.5f;
    EXPECT_NE(builder.Build(app).hash, first.hash);
}

}  // namespace
}  // namespace desktoptest
