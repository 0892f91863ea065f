// Timed sequences: what each wait waits for, that chained waits keep time, nesting,
// stopping (by handle, by itself, with the owner's object), scheduled calls, and what is due
// next for a loop that sleeps.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/App.h"
#include "engine/core/Object.h"
#include "engine/sequences/Sequence.h"
#include "engine/services/Log.h"
#include "tests/engine/TestApp.h"
#include "tests/engine/core/Recorder.h"

namespace enginetest {
namespace {

using engine::Object;
using engine::Scene;
using engine::Sequence;

// Each sequence below writes the frame (or game time) it reached into its out-parameters.
Sequence AfterGameSeconds(double seconds, long long& frame) {
    co_await engine::WaitSeconds(seconds);
    frame = engine::Time().frame;
}
Sequence AfterRealSeconds(double seconds, long long& frame) {
    co_await engine::WaitRealSeconds(seconds);
    frame = engine::Time().frame;
}
Sequence AfterNextFrame(long long& frame) {
    co_await engine::NextFrame();
    frame = engine::Time().frame;
}
Sequence AfterEndOfFrame(long long& frame) {
    co_await engine::EndOfFrame();
    frame = engine::Time().frame;
}
Sequence AfterCondition(std::function<bool()> condition, long long& frame) {
    co_await engine::WaitUntil(std::move(condition));
    frame = engine::Time().frame;
}
Sequence EverySecond(std::vector<double>& times) {
    while (true) {
        co_await engine::WaitSeconds(1.0);
        times.push_back(engine::Time().now);
    }
}
Sequence Child(Journal& j) {
    j.push_back("c1");
    co_await engine::WaitSeconds(0.5);
    j.push_back("c2 at " + std::to_string(engine::Time().frame));
}
Sequence ChildWithoutWaits(Journal& j) {
    j.push_back("quick child");
    co_return;
}
Sequence Parent(Journal& j) {
    j.push_back("p1");
    co_await Child(j);
    j.push_back("p2 at " + std::to_string(engine::Time().frame));
    co_await ChildWithoutWaits(j);
    co_await engine::WaitSeconds(0.5);
    j.push_back("p3 at " + std::to_string(engine::Time().frame));
}
// `watched` does not keep the object: it tests false once the object has been removed, so the
// entry tells on which side of the removal the end of the frame lies.
Sequence NoteAtEndOfFrame(Journal& j, engine::Ref<Object> watched) {
    co_await engine::EndOfFrame();
    j.push_back(watched ? "end of frame: victim alive" : "end of frame: victim gone");
}
// `tag` is a copy because callers pass temporaries: a reference would dangle after the first
// suspension. The numbers count the resumes from 1, so a missing or repeated resume shows in the
// journal.
Sequence Forever(Journal& j, std::string tag) {
    for (int i = 1;; ++i) {
        co_await engine::NextFrame();
        j.push_back(tag + std::to_string(i));
    }
}

class SequenceTest : public EngineTest {
protected:
    // Gives each test two recorders on separate root objects, so that one owner can be stopped or
    // destroyed while the other goes on. Frame notes are off and the journal is emptied last, so
    // tests can compare the whole journal with what they caused themselves.
    void SetUp() override {
        Scene& scene = Load([](Scene& s) {
            s.CreateRoot("Holder");
            s.CreateRoot("Other");
        });
        holder = scene.Root(0)->AddComponent<Recorder>(journal, "H");
        other = scene.Root(1)->AddComponent<Recorder>(journal, "O");
        holder->noteFrames = other->noteFrames = false;
        journal.clear();
    }
    void Steps(int n, double game, double real) {
        for (int i = 0; i < n; ++i) app.Step(game, real);
    }

    Recorder* holder = nullptr;
    Recorder* other = nullptr;
};

// One wait, started between frames, and the frame it goes on in under a given clock.
struct WaitCase {
    const char* name;
    std::function<Sequence(long long&)> make;
    double gameStep;
    double realStep;
    long long expectedFrame;  // 0: still waiting after 40 frames
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// WaitCase; without it a failure prints the parameter as raw bytes.
void PrintTo(const WaitCase& c, std::ostream* out) { *out << c.name; }

class WaitTest : public SequenceTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(WaitTest, GoesOnInTheExpectedFrame) {
    long long frame = 0;
    engine::SequenceHandle handle = holder->StartSequence(GetParam().make(frame));
    EXPECT_EQ(frame, 0) << "a wait never ends at once";
    // The first Step is frame 1, so 0 can stand for a wait that is not over. The loop ends at the
    // first change, and 40 frames leave room for the longest finite case, 30.
    for (int i = 0; i < 40 && frame == 0; ++i) app.Step(GetParam().gameStep, GetParam().realStep);
    EXPECT_EQ(frame, GetParam().expectedFrame);
    EXPECT_EQ(handle.IsRunning(), GetParam().expectedFrame == 0);
}

// The two steps differ where a case must tell the clocks apart: 0.5 s at 0.1 game seconds a frame
// takes 5 frames although 5 real seconds go by, and 0.5 real seconds at 0.25 a frame take 2
// although 2 game seconds go by.
const WaitCase kWaits[] = {
    {"GameSecondsAtSixtyFramesASecond", [](long long& f) { return AfterGameSeconds(0.5, f); }, 1.0 / 60, 1.0 / 60, 30},
    {"GameSecondsFollowTheGameClock", [](long long& f) { return AfterGameSeconds(0.5, f); }, 0.1, 1.0, 5},
    {"GameSecondsWaitWhileTheGameClockStands", [](long long& f) { return AfterGameSeconds(0.5, f); }, 0.0, 1.0, 0},
    {"ZeroGameSecondsWaitForTheNextFrame", [](long long& f) { return AfterGameSeconds(0, f); }, 0.1, 0.1, 1},
    {"RealSecondsFollowTheRealClock", [](long long& f) { return AfterRealSeconds(0.5, f); }, 1.0, 0.25, 2},
    {"RealSecondsWaitWhileRealTimeStands", [](long long& f) { return AfterRealSeconds(0.5, f); }, 1.0, 0.0, 0},
    {"NextFrame", [](long long& f) { return AfterNextFrame(f); }, 0.1, 0.1, 1},
    {"EndOfFrame", [](long long& f) { return AfterEndOfFrame(f); }, 0.1, 0.1, 1},
    {"UntilAConditionThatNeverHolds", [](long long& f) { return AfterCondition([] { return false; }, f); }, 0.1, 0.1,
     0},
    {"UntilAConditionOnTheClock",
     [](long long& f) { return AfterCondition([] { return engine::Time().frame >= 7; }, f); }, 0.1, 0.1, 7},
};

INSTANTIATE_TEST_SUITE_P(Engine, WaitTest, ::testing::ValuesIn(kWaits),
                         [](const ::testing::TestParamInfo<WaitCase>& param) { return param.param.name; });

// A frame of 30 ms does not divide a second evenly: a one-second wait is noticed up to a frame
// late (at 1.02 s, 2.01 s, ...). Counted from the noticing frame instead of from the previous
// deadline, every wait would add those 20 ms and the ticks would drift by seconds.
constexpr double kUnevenFrame = 0.03;
class SequenceDriftTest : public EngineTest {
protected:
    SequenceDriftTest() : EngineTest(TestOptions(kUnevenFrame)) {}
};

TEST_F(SequenceDriftTest, ChainedOneSecondWaitsDoNotDriftOverTenMinutes) {
    // Each wait must count from the previous deadline, not from the frame that noticed it.
    Load([](Scene& s) { s.CreateRoot("Clock"); });
    auto* clock = app.Scenes().Active()->Root(0)->AddComponent<Recorder>(journal, "C");
    std::vector<double> times;
    clock->StartSequence(EverySecond(times));
    // That is 20000 frames of 0.03 s. The 600th deadline falls on the last of them, so the count
    // below also fails if rounding in the clock makes that tick come one frame late.
    app.RunFor(600);

    ASSERT_EQ(times.size(), 600u);
    // Tick 1 at 1.02 s lies within 1.00 to 1.03. Waits counted from the noticing frame would tick
    // at 1.02, 2.04, 3.06 and so on: tick 2 would already miss its limit of 2.03, and 600 s would
    // hold 588 ticks.
    for (std::size_t k = 0; k < times.size(); ++k) {
        const double due = static_cast<double>(k + 1);
        ASSERT_GE(times[k], due - 1e-6) << "tick " << k + 1;
        ASSERT_LT(times[k], due + kUnevenFrame) << "tick " << k + 1 << " came a frame late or more";
    }
}

TEST_F(SequenceTest, WaitsStartedInsideAFrameEndWhereTheyShould) {
    long long nextFrame = 0, endOfFrame = 0, untilTrue = 0, tenth = 0;
    holder->onFrame = [&](Recorder& self) {
        if (engine::Time().frame != 3) return;
        self.StartSequence(AfterNextFrame(nextFrame));
        self.StartSequence(AfterEndOfFrame(endOfFrame));
        self.StartSequence(AfterCondition([] { return true; }, untilTrue));
        // Started at 0.3 s of game time, so it is due at 0.4 s, the time of frame 4.
        self.StartSequence(AfterGameSeconds(0.1, tenth));
    };
    Steps(6, 0.1, 0.1);
    EXPECT_EQ(nextFrame, 4);
    EXPECT_EQ(endOfFrame, 3) << "the end of the frame it was started in";
    EXPECT_EQ(untilTrue, 4) << "a condition is checked from the next frame on";
    EXPECT_EQ(tenth, 4);
}

TEST_F(SequenceTest, EndOfFrameComesAfterHooksSequencesAndDrawingButBeforeRemoval) {
    Object* victim = app.Scenes().Active()->CreateRoot("Victim");
    const engine::Ref<Object> victimRef = victim;
    app.Step();
    holder->noteFrames = other->noteFrames = true;
    holder->StartSequence(Forever(journal, "waiting"));
    holder->onFrame = [&](Recorder& self) {
        journal.push_back("hook");
        // Destroy marks the object here but removes it after the end-of-frame waits, so the
        // sequence still sees it alive and the reference is empty once Step has returned.
        engine::Destroy(victim);
        self.StartSequence(NoteAtEndOfFrame(journal, victimRef));
    };
    app.Step(0.1, 0.1, [&] { journal.push_back("draw"); });
    EXPECT_EQ(journal, (Journal{"H.frame", "hook", "O.frame", "waiting1", "draw", "end of frame: victim alive"}));
    EXPECT_FALSE(victimRef);
}

TEST_F(SequenceTest, WaitUntilChecksOnceAFrameAndGoesOnTheFrameAfterItHolds) {
    bool ready = false;
    int checks = 0;
    long long frame = 0;
    holder->StartSequence(AfterCondition(
        [&] {
            ++checks;
            return ready;
        },
        frame));
    Steps(3, 0.1, 0.1);
    EXPECT_EQ(checks, 3);
    ready = true;
    EXPECT_EQ(frame, 0);
    app.Step();
    EXPECT_EQ(frame, 4);
    EXPECT_EQ(checks, 4);
}

TEST_F(SequenceTest, AnAwaitedSequenceRunsToItsEndAndSharesTheTimeline) {
    holder->StartSequence(Parent(journal));
    EXPECT_EQ(journal, (Journal{"p1", "c1"}));
    Steps(10, 0.1, 0.1);
    // Child's wait ends in frame 5 and Parent goes on in that same frame, straight through the
    // child without waits. Its own wait then counts from 0.5 s and is due at 1.0 s, frame 10.
    EXPECT_EQ(journal, (Journal{"p1", "c1", "c2 at 5", "p2 at 5", "quick child", "p3 at 10"}));
    EXPECT_EQ(app.Sequences().RunningCount(), 0u);
}

TEST_F(SequenceTest, StoppingTheAwaitingSequenceStopsTheAwaitedOne) {
    engine::SequenceHandle handle = holder->StartSequence(Parent(journal));
    app.Step(0.1, 0.1);
    // Parent is suspended inside Child here, so the stop has to reach the sequence that is really
    // waiting. The ten steps afterwards go past Child's 0.5 s and would show its second entry if
    // it had survived.
    holder->StopSequence(handle);
    Steps(10, 0.1, 0.1);
    EXPECT_EQ(journal, (Journal{"p1", "c1"}));
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(app.Sequences().RunningCount(), 0u);
}

TEST_F(SequenceTest, AStoppedHandleStopsOnlyItsSequence) {
    engine::SequenceHandle a = holder->StartSequence(Forever(journal, "a"));
    engine::SequenceHandle b = holder->StartSequence(Forever(journal, "b"));
    EXPECT_TRUE(a.IsRunning());
    app.Step();
    holder->StopSequence(a);
    EXPECT_FALSE(a.IsRunning());
    holder->StopSequence(a);  // a second stop is harmless
    app.Step();
    EXPECT_EQ(journal, (Journal{"a1", "b1", "b2"}));
    EXPECT_TRUE(b.IsRunning());
    EXPECT_EQ(app.Sequences().RunningCount(), 1u);
}

TEST_F(SequenceTest, ASequenceCanStopItself) {
    // Passed by reference and filled only when StartSequence returns. The body waits a frame
    // before it reads the handle; without that first wait it would find it still empty.
    engine::SequenceHandle self;
    // Takes what it needs as parameters because those are kept with the coroutine, whereas
    // captures stay in the lambda object and would dangle if the lambda went first.
    auto stopsItself = [](Journal& j, Recorder& owner, engine::SequenceHandle& handle) -> Sequence {
        co_await engine::NextFrame();
        j.push_back("before stop");
        // The stop takes effect on the handle at once, but the body runs on to its next wait, so
        // the line after it is still written and the one after the wait is not.
        owner.StopSequence(handle);
        j.push_back(handle.IsRunning() ? "still running" : "stopped");
        co_await engine::NextFrame();
        j.push_back("after stop");
    };
    self = holder->StartSequence(stopsItself(journal, *holder, self));
    Steps(4, 0.1, 0.1);
    EXPECT_EQ(journal, (Journal{"before stop", "stopped"}));
    EXPECT_EQ(app.Sequences().RunningCount(), 0u);
}

TEST_F(SequenceTest, ASequenceStopsWithItsOwnersObjectAndNoOther) {
    holder->StartSequence(Forever(journal, "h"));
    other->StartSequence(Forever(journal, "o"));
    app.Step();
    // Destroyed between frames, the object lives until the end of the next one: h2 is still
    // written before the disable and destroy hooks, and the second step adds o3 alone.
    engine::Destroy(&holder->GetObject());
    app.Step();
    app.Step();
    EXPECT_EQ(journal, (Journal{"h1", "o1", "h2", "o2", "H.disable", "H.destroy", "o3"}));
}

TEST_F(SequenceTest, ASequenceStopsWhenItsOwnerDeactivatesItsOwnObject) {
    auto hides = [](Journal& j, Recorder& owner) -> Sequence {
        co_await engine::NextFrame();
        // Calls the disable hook before it returns and stops the sequence that is running this
        // line; the body still reaches its next wait, which gives `H.disable` before `hidden`.
        owner.GetObject().SetActive(false);
        j.push_back("hidden");
        co_await engine::NextFrame();
        j.push_back("after hiding");
    };
    holder->StartSequence(hides(journal, *holder));
    Steps(3, 0.1, 0.1);
    holder->GetObject().SetActive(true);
    Steps(3, 0.1, 0.1);
    EXPECT_EQ(journal, (Journal{"H.disable", "hidden", "H.enable"}));
    EXPECT_EQ(app.Sequences().RunningCount(), 0u);
}

TEST_F(SequenceTest, AConditionThatStopsAnotherSequenceLeavesTheRestRunning) {
    // The condition runs between resumes and hides Other, which stops Other's sequence.
    long long frame = 0;
    Object& hidden = other->GetObject();
    // Started first, so in each frame its condition runs before the sequence it stops would have
    // its turn. Hiding the object again in frame 2 changes nothing, hence the single `O.disable`.
    holder->StartSequence(AfterCondition(
        [&] {
            hidden.SetActive(false);
            return false;
        },
        frame));
    other->StartSequence(Forever(journal, "o"));
    holder->StartSequence(Forever(journal, "h"));
    Steps(2, 0.1, 0.1);
    EXPECT_EQ(journal, (Journal{"O.disable", "h1", "h2"}));
    EXPECT_EQ(app.Sequences().RunningCount(), 2u);
}

TEST_F(SequenceTest, StartingOnAnInactiveObjectIsRefusedAndLogged) {
    holder->GetObject().SetName("Sleeper");
    holder->GetObject().SetActive(false);
    engine::LogCapture log;
    // Writes before its first wait, so even a start that was taken back at once would leave a
    // trace in the journal.
    auto notesAtOnce = [](Journal& j) -> Sequence {
        j.push_back("ran");
        co_await engine::NextFrame();
    };
    engine::SequenceHandle handle = holder->StartSequence(notesAtOnce(journal));
    app.Step();
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(journal, (Journal{"H.disable"})) << "the body never ran";
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, "A sequence cannot start on the inactive object Sleeper");
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Warning);
}

TEST_F(SequenceTest, ScheduledCallsRunOnceWhenDueInDueOrder) {
    holder->Schedule(0.5, [&] { journal.push_back("half at " + std::to_string(engine::Time().frame)); });
    holder->Schedule(0.2, [&] { journal.push_back("fifth at " + std::to_string(engine::Time().frame)); });
    other->Schedule(0, [&] { journal.push_back("now at " + std::to_string(engine::Time().frame)); });
    // Each frame adds 1 s of real time but 0.1 s of game time, so the frame numbers show that
    // delays are game seconds. A delay of 0 means the next frame, not an immediate call.
    Steps(10, 0.1, 1.0);
    EXPECT_EQ(journal, (Journal{"now at 1", "fifth at 2", "half at 5"}));
}

TEST_F(SequenceTest, CallsDueInTheSameFrameRunInDueOrderNotInScheduleOrder) {
    holder->Schedule(0.35, [&] { journal.push_back("late"); });
    other->Schedule(0.3, [&] { journal.push_back("middle"); });
    holder->Schedule(0.25, [&] { journal.push_back("early"); });
    holder->Schedule(0.3, [&] { journal.push_back("middle, scheduled second"); });
    Steps(1, 0.5, 0.5);  // one frame past all four
    EXPECT_EQ(journal, (Journal{"early", "middle", "middle, scheduled second", "late"}));
}

TEST_F(SequenceTest, CancelledCallsNeverRun) {
    // Shares its due time with `kept`, so a cancel that went by time instead of by handle would
    // drop both.
    engine::CallHandle late = holder->Schedule(0.3, [&] { journal.push_back("late"); });
    engine::CallHandle kept = holder->Schedule(0.3, [&] { journal.push_back("kept"); });
    holder->Schedule(0.2, [&] { holder->Cancel(late); });
    engine::CallHandle never = holder->Schedule(0.1, [&] { journal.push_back("never"); });
    holder->Cancel(never);
    engine::CallHandle none;
    holder->Cancel(none);  // harmless
    Steps(5, 0.1, 0.1);
    EXPECT_EQ(journal, (Journal{"kept"}));
    (void)kept;
}

TEST_F(SequenceTest, ACallDueTheSameFrameCanBeCancelledByAnEarlierOne) {
    // Declared first and captured by reference because it is filled after the first call has been
    // scheduled; a copy taken then would be an empty handle.
    engine::CallHandle second;
    holder->Schedule(0.1, [&] {
        journal.push_back("first");
        holder->Cancel(second);
    });
    second = holder->Schedule(0.1, [&] { journal.push_back("second"); });
    Steps(3, 0.1, 0.1);
    EXPECT_EQ(journal, (Journal{"first"}));
}

TEST_F(SequenceTest, CallsOfADestroyedBehaviourAreDropped) {
    holder->Schedule(0.3, [&] { journal.push_back("holder call"); });
    other->Schedule(0.3, [&] { journal.push_back("other call"); });
    engine::Destroy(holder);
    Steps(5, 0.1, 0.1);
    EXPECT_EQ(journal, (Journal{"H.disable", "H.destroy", "other call"}));
}

TEST_F(SequenceTest, TheClockCountsGameTimeRealTimeAndFrames) {
    const engine::Clock& clock = app.Time();
    EXPECT_EQ(clock.frame, 0);
    EXPECT_DOUBLE_EQ(clock.now, 0.0);
    app.Step(0.1, 0.25);
    app.Step(0.2, 0.25);
    EXPECT_EQ(clock.frame, 2);
    EXPECT_DOUBLE_EQ(clock.delta, 0.2);
    EXPECT_NEAR(clock.now, 0.3, 1e-12);
    EXPECT_NEAR(clock.real, 0.5, 1e-12);
    app.RunFor(1.0);
    EXPECT_EQ(clock.frame, 62);
    EXPECT_NEAR(clock.now, 1.3, 1e-9);
    EXPECT_NEAR(clock.delta, 1.0 / 60, 1e-12);
}

TEST_F(SequenceTest, NextDueIsTheEarliestTimedWaitOrCallInRealSeconds) {
    constexpr double kNever = engine::SchedulerDue::kNever;
    EXPECT_EQ(app.NextDue().seconds, kNever) << "nothing waits";
    EXPECT_FALSE(app.NextDue().everyFrame);

    long long frame = 0;
    engine::SequenceHandle wait = holder->StartSequence(AfterGameSeconds(2.5, frame));
    // The argument of NextDue is the rate of game time per real second, so a game wait is divided
    // by it: 2.5 s at rate 2 is 1.25 real seconds.
    EXPECT_DOUBLE_EQ(app.NextDue().seconds, 2.5);
    EXPECT_DOUBLE_EQ(app.NextDue(2).seconds, 1.25) << "game time running twice as fast";
    EXPECT_EQ(app.NextDue(0).seconds, kNever) << "game time standing still";
    Steps(1, 1.0, 1.0);
    EXPECT_DOUBLE_EQ(app.NextDue().seconds, 1.5);

    engine::CallHandle call = other->Schedule(0.75, [] {});
    EXPECT_DOUBLE_EQ(app.NextDue().seconds, 0.75);
    long long realFrame = 0;
    engine::SequenceHandle real = other->StartSequence(AfterRealSeconds(0.5, realFrame));
    // At rate 4 the call has 0.75 / 4 = 0.1875 s left, the game wait 1.5 / 4 = 0.375 s and the
    // real wait an undivided 0.5 s.
    EXPECT_DOUBLE_EQ(app.NextDue(4).seconds, 0.75 / 4) << "the earliest of them";
    EXPECT_DOUBLE_EQ(app.NextDue(0).seconds, 0.5) << "real time runs on when game time stands";
    Steps(1, 0.0, 0.6);
    EXPECT_EQ(realFrame, 2);
    engine::CallHandle now = other->Schedule(0, [] {});
    // Nothing is left to wait for, so a rate of 0 must not turn this into kNever as it does for
    // other game waits.
    EXPECT_EQ(app.NextDue(0).seconds, 0.0) << "a call due at once is due whatever the rate";
    other->Cancel(now);
    other->Cancel(call);
    holder->StopSequence(wait);
    EXPECT_EQ(app.NextDue().seconds, kNever) << "stopped and cancelled waits count no longer";
    EXPECT_FALSE(app.NextDue().everyFrame);
    EXPECT_FALSE(real.IsRunning());
}

// What is looked at once a frame has no due time of its own: a sleeping loop checks it often.
TEST_F(SequenceTest, WaitsCheckedEveryFrameAndPostedJobsMakeNextDueEveryFrame) {
    long long frame = 0;
    const std::vector<std::pair<const char*, std::function<void()>>> cases = {
        {"NextFrame", [&] { holder->StartSequence(AfterNextFrame(frame)); }},
        {"EndOfFrame", [&] { holder->StartSequence(AfterEndOfFrame(frame)); }},
        {"WaitUntil", [&] { holder->StartSequence(AfterCondition([] { return false; }, frame)); }},
        {"a posted job", [&] { app.MainThread().Post([] {}); }},
    };
    for (const auto& [name, start] : cases) {
        SCOPED_TRACE(name);
        // Clears the previous case; the wait on a condition that stays false would otherwise keep
        // everyFrame set for the case after it.
        holder->StopAllSequences();
        app.Step(0.1, 0.1);  // runs what was posted
        ASSERT_FALSE(app.NextDue().everyFrame);
        start();
        EXPECT_TRUE(app.NextDue().everyFrame);
        EXPECT_EQ(app.NextDue().seconds, engine::SchedulerDue::kNever);
    }
}

struct Operation {
    bool done = false;
};
// The condition owns a share of the operation, as a request object handed out by a library.
Sequence AwaitOperation(std::shared_ptr<Operation> operation, bool& finished) {
    auto done = [operation] { return operation->done; };
    // `done` is passed by name and keeps its own share in the suspended coroutine, next to the one
    // in the parameter.
    co_await engine::WaitUntil(done);
    finished = operation->done;
}

TEST_F(SequenceTest, AConditionOwningAShareReleasesItExactlyOnce) {
    auto operation = std::make_shared<Operation>();
    bool finished = false;
    holder->StartSequence(AwaitOperation(operation, finished));
    Steps(3, 0.1, 0.1);
    EXPECT_GE(operation.use_count(), 2);
    operation->done = true;
    Steps(2, 0.1, 0.1);
    EXPECT_TRUE(finished);
    // The finished coroutine has dropped its parameter, its lambda and the stored condition, which
    // leaves the test's own share. A share kept back would give 2 or more; one released twice
    // would take away the test's.
    EXPECT_EQ(operation.use_count(), 1);
}

}  // namespace
}  // namespace enginetest
