// Best times: the stored values (absent, damaged, beaten or not), and the celebration that
// shows the time and a new best over the real puzzle scene, with the clock shown or hidden.
#include <gtest/gtest.h>

#include "engine/prefs/PreferenceStore.h"
#include "engine/services/Log.h"
#include "game/puzzle/BestTimes.h"
#include "game/puzzle/PlayOptions.h"
#include "tests/game/puzzle/PuzzleSceneFixture.h"

namespace {

using puzzletest::Level;

TEST(BestTimes, AreComparedPerSizeAndStoredWhenFirstOrBetter) {
    engine::PreferenceStore store;
    EXPECT_EQ(puzzle::BestTimeKey(1), "sopa_best_seconds_9x9");
    EXPECT_FALSE(puzzle::ReadBestTime(store, 1));

    struct Case {
        int seconds;
        int best;
        bool newBest;
    };
    // One store runs through all rows. The first 95 is stored but is no new best, 120 is slower,
    // an equal 95 does not count as better, 61 beats 95, and 0 is a valid time that beats 61.
    const Case cases[] = {{95, 95, false}, {120, 95, false}, {95, 95, false}, {61, 61, true}, {0, 0, true}};
    for (const Case& c : cases) {
        const puzzle::BoardTime time = puzzle::RecordBoardTime(store, 1, c.seconds);
        EXPECT_EQ(time.seconds, c.seconds);
        EXPECT_EQ(time.best, c.best) << c.seconds;
        EXPECT_EQ(time.newBest, c.newBest) << c.seconds;
        EXPECT_EQ(store.GetInt("sopa_best_seconds_9x9"), c.best);
    }
    EXPECT_FALSE(puzzle::ReadBestTime(store, 3)) << "each size has its own best";
    EXPECT_FALSE(puzzle::RecordBoardTime(store, 3, 300).newBest);
    EXPECT_EQ(puzzle::ReadBestTime(store, 3), 300);
    // A stored 0 must read as a time of 0 and not as no time, which is why the result is an
    // optional.
    EXPECT_EQ(puzzle::ReadBestTime(store, 1), 0);
}

// Two kinds of damage: text where a number belongs, and a negative number. Both count as no best,
// so the 40 recorded afterwards is a first time: it is stored, but not reported as a new best.
TEST(BestTimes, ADamagedValueReadsAsNoneWithOneWarning) {
    engine::PreferenceStore store;
    store.SetString("sopa_best_seconds_6x6", "fast");
    store.SetInt("sopa_best_seconds_12x12", -4);
    engine::LogCapture log;
    EXPECT_FALSE(puzzle::ReadBestTime(store, 0));
    EXPECT_FALSE(puzzle::ReadBestTime(store, 2));
    EXPECT_EQ(log.Count("The stored best time sopa_best_seconds_6x6 is damaged; it reads as none"), 1);
    EXPECT_EQ(log.Count("The stored best time sopa_best_seconds_12x12 is damaged; it reads as none"), 1);
    // The next board's time replaces it.
    EXPECT_FALSE(puzzle::RecordBoardTime(store, 0, 40).newBest);
    EXPECT_EQ(puzzle::ReadBestTime(store, 0), 40);
}

// Six words of six letters, each as long as a side of the 6x6 board.
const std::string kBestAnimals = "BEAVER,DONKEY,FERRET,JAGUAR,MONKEY,RABBIT";

class CelebrationTimeTest : public puzzletest::PuzzleSceneTest {
protected:
    // Finds every word, the last one after `seconds` of play; the first board is opened,
    // the later ones come with the end of the celebration.
    void Finish(double seconds) {
        // Without a "WordSearch" object no board has been opened yet. Otherwise the previous
        // celebration is still running, and 5.6 s let it end and the next board come up.
        if (!engine::Find("WordSearch")) Start(kBestAnimals, Level::_6x6);
        else app.RunFor(3.6 + 2);
        // The next board may open behind an interstitial: play once it has closed.
        for (int i = 0; i < 40 && Shown("AdCard"); ++i) app.RunFor(0.5);
        // Read only now, because the next board brings its own words.
        const std::vector<Word>& words = Words().words;
        for (std::size_t i = 0; i < words.size(); ++i) {
            // Nearly all of the play time passes before the last word, whose drag ends the board
            // and fixes its time.
            if (i + 1 == words.size()) app.RunFor(seconds);
            DragLine(CellsOf(words[i]).front(), CellsOf(words[i]).back());
        }
        // A failed ASSERT leaves only this helper and not the test that called it, so the counts
        // are printed here to explain the failures that follow.
        ASSERT_TRUE(SoupGenerator::endGame.Get())
            << SoupGenerator::wordsFound.Get() << "/" << words.size() << " " << SoupGenerator::wordsToFind.Get();
    }
    static bool Shown(const char* name) {
        // An object that does not exist counts as not shown, so the checks for hidden rows hold
        // whether a row is inactive or was never made.
        const engine::Object* object = engine::Find(name);
        return object && object->ActiveInHierarchy();
    }
    static std::string Text(const char* name) { return engine::Find(name)->GetComponent<engine::TextLabel>()->Text(); }
};

TEST_F(CelebrationTimeTest, TheFirstBoardSetsTheBestAndAFasterOneCelebratesANewBest) {
    // The fraction is dropped: 72.4 s is stored as 72 and shown as 01:12. It also leaves 0.6 s of
    // room before the result would become 73.
    Finish(72.4);
    EXPECT_TRUE(Shown("TimeRow"));
    EXPECT_EQ(Text("TimeValue"), "01:12") << "the whole seconds the clock shows";
    EXPECT_TRUE(Shown("BestRow"));
    EXPECT_EQ(Text("BestValue"), "01:12");
    EXPECT_FALSE(Shown("NewBest")) << "a first time is no new best";
    EXPECT_EQ(Playing(&AudioManager::celebracionAudio), 1);
    EXPECT_EQ(app.Prefs().GetInt("sopa_best_seconds_6x6"), 72);

    Finish(30.2);
    EXPECT_EQ(Text("TimeValue"), "00:30");
    EXPECT_TRUE(Shown("NewBest"));
    // The new-best line takes the place of the best row, so only one of the two is visible.
    EXPECT_FALSE(Shown("BestRow"));
    EXPECT_EQ(Text("NewBestText"), "New best time!");
    EXPECT_EQ(Playing(&AudioManager::bestTimeAudio), 1) << "the new best has its own sound";
    EXPECT_EQ(Playing(&AudioManager::celebracionAudio), 0);
    EXPECT_EQ(app.Prefs().GetInt("sopa_best_seconds_6x6"), 30);

    Finish(50);
    // 50 s is slower than the stored 30 s, so the best row returns with the old value.
    EXPECT_FALSE(Shown("NewBest"));
    EXPECT_EQ(Text("BestValue"), "00:30") << "a slower board keeps the best";
}

TEST_F(CelebrationTimeTest, WithTheClockHiddenTheCelebrationShowsNoTime) {
    puzzle::SetClockShown(false);
    // With 500 s stored, a board of 20 s is a new best. That makes the test strict: the new-best
    // line and its sound must stay away because the clock is hidden, not because the time was too
    // slow.
    app.Prefs().SetInt("sopa_best_seconds_6x6", 500);
    Finish(20);
    EXPECT_FALSE(Shown("Clock")) << "the board's clock is hidden";
    EXPECT_FALSE(Shown("TimeRow"));
    EXPECT_FALSE(Shown("BestRow"));
    EXPECT_FALSE(Shown("NewBest"));
    EXPECT_TRUE(Shown("WellDone"));
    EXPECT_EQ(Playing(&AudioManager::celebracionAudio), 1);
    EXPECT_EQ(app.Prefs().GetInt("sopa_best_seconds_6x6"), 20) << "the time is still kept";
}

}  // namespace
