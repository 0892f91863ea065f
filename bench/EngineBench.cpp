// The engine's cost on a scene of about a thousand objects, the size of a full puzzle
// screen: a frame (hooks, sequences, removal), a frame with the layout and draw-order pass a
// renderer makes, and the creation of the scene (set-up, hooks, and the previous scene's
// destruction).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/app/App.h"
#include "engine/backends/headless/HeadlessPlatform.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/sequences/Sequence.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/TextLabel.h"

namespace {

using engine::Object;
using engine::Scene;

// A little work a frame, as the game's per-frame behaviours do; some also pulse on a timer.
class Wobble final : public engine::Behaviour {
public:
    bool pulses = false;

protected:
    void OnEnable() override {
        if (pulses) StartSequence(Pulse());
    }
    void OnFrame() override {
        phase_ += static_cast<float>(engine::Time().delta);
        GetObject().rect.rotation = phase_ * 10;
        if (auto* image = GetObject().GetComponent<engine::Image>())
            image->color.a = 0.5f + 0.5f * (phase_ - static_cast<int>(phase_));
    }

private:
    engine::Sequence Pulse() {
        while (true) {
            co_await engine::WaitSeconds(0.5);
            if (auto* animator = GetObject().GetComponent<engine::Animator>()) animator->SetTrigger("pop");
        }
    }
    float phase_ = 0;
};

constexpr int kBoardSide = 15;  // 225 cells, each with a letter: 450 objects
constexpr int kWordRows = 15;   // 30 objects
constexpr int kSprites = 300;   // with behaviours, 50 of them pulsing
constexpr int kLabels = 200;

void BuildScene(Scene& s) {
    Object* canvas = s.CreateRoot("Canvas");
    canvas->rect.Fill();

    Object* board = canvas->CreateChild("Board");
    board->rect.Place({0.5f, 0.6f}, {1000, 1000});
    auto* grid = board->AddComponent<engine::GridLayout>();
    grid->columns = kBoardSide;
    grid->cellSize = {64, 64};
    grid->spacing = {2, 2};
    for (int i = 0; i < kBoardSide * kBoardSide; ++i) {
        Object* cell = board->CreateChild("Cell");
        cell->AddComponent<engine::Image>();
        if (i % 5 == 0) cell->AddComponent<Wobble>();
        Object* letter = cell->CreateChild("Letter");
        letter->rect.Fill();
        letter->AddComponent<engine::TextLabel>()->SetText("Ñ");
    }

    Object* words = canvas->CreateChild("Words");
    words->rect.Place({0.5f, 0.15f}, {1000, 600});
    words->AddComponent<engine::VerticalLayout>()->spacing = 4;
    for (int i = 0; i < kWordRows; ++i) {
        Object* row = words->CreateChild("Word");
        row->rect.size = {0, 36};
        row->AddComponent<engine::Image>()->touchTarget = false;
        row->CreateChild("Text")->AddComponent<engine::RichTextLabel>()->SetText("ELEFANTE");
    }

    Object* sprites = canvas->CreateChild("Sprites");
    sprites->rect.Fill();
    for (int i = 0; i < kSprites; ++i) {
        Object* sprite = sprites->CreateChild("Sprite");
        sprite->rect.Place({(i % 20) / 20.0f, (i / 20) / 15.0f}, {40, 40});
        sprite->AddComponent<engine::Image>()->touchTarget = false;
        sprite->AddComponent<engine::Animator>();
        sprite->AddComponent<Wobble>()->pulses = i % 6 == 0;
    }

    Object* labels = canvas->CreateChild("Labels");
    labels->rect.Fill();
    for (int i = 0; i < kLabels; ++i) {
        Object* label = labels->CreateChild("Label");
        label->rect.Place({0.5f, (i + 1) / static_cast<float>(kLabels + 1)}, {400, 10});
        label->AddComponent<engine::WorldTextLabel>()->SetText("label " + std::to_string(i));
    }
}

std::size_t CountObjects(const Object& o) {
    std::size_t n = 1;
    for (std::size_t i = 0; i < o.ChildCount(); ++i) n += CountObjects(*o.Child(i));
    return n;
}

std::unique_ptr<engine::App> BenchApp() {
    engine::AppOptions options;
    options.seed = 1;
    auto app = std::make_unique<engine::App>(options, std::make_unique<engine::HeadlessPlatform>());
    app->Scenes().Register("Bench", BuildScene);
    app->Scenes().LoadNow("Bench");
    for (int i = 0; i < 3; ++i) app->Step();
    return app;
}

void BM_EngineFrame(benchmark::State& state) {
    auto app = BenchApp();
    for (auto _ : state) app->Step();
    state.counters["objects"] = static_cast<double>(CountObjects(*app->Scenes().Active()->Root(0)));
    state.counters["behaviours"] = static_cast<double>(app->GetWorld().BehaviourCount());
}
BENCHMARK(BM_EngineFrame);

// A frame with what a renderer asks of the engine: the draw order and every rectangle.
void BM_EngineFrameWithLayoutAndDrawOrder(benchmark::State& state) {
    auto app = BenchApp();
    const double dt = app->Options().frameSeconds;
    float sink = 0;
    auto draw = [&] {
        for (Object* o : app->GetWorld().DrawOrder()) sink += o->WorldRect().x;
    };
    for (auto _ : state) app->Step(dt, dt, draw);
    benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_EngineFrameWithLayoutAndDrawOrder);

// Each iteration builds the scene afresh (set-up, created and enabled hooks) and destroys the
// previous one (disabled and destroyed hooks, freeing).
void BM_EngineSceneCreation(benchmark::State& state) {
    auto app = BenchApp();
    for (auto _ : state) app->Scenes().LoadNow("Bench");
    state.counters["objects"] = static_cast<double>(CountObjects(*app->Scenes().Active()->Root(0)));
}
BENCHMARK(BM_EngineSceneCreation)->Unit(benchmark::kMicrosecond);

}  // namespace
