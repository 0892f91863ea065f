// The simulated ad networks through the headless runner: the defaults of a run, manual answers,
// the first paying phase and its interstitial, and the looks at objects.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/RunProgram.h"

namespace {

using Lines = std::vector<std::string>;

// Runs the program headless with `options` and `script`; standard output without log lines.
Lines Sopa(const std::string& options, const std::string& script) {
    Lines lines;
    // The non-const reference lets kept lines be moved out. Only a "[" in first place drops a
    // line, so "GENERAL [OnGMAInitializedEvent]..." stays, while "[error]" lines cannot be seen by
    // the tests here.
    for (std::string& line : apptest::RunHeadlessProgram("adsim", options, script))
        if (line.rfind("[", 0) != 0) lines.push_back(std::move(line));
    return lines;
}

bool HasAdsimLine(const Lines& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(AdsimCommandsTest, ADefaultRunServesAdmobInItsNoAdsPhaseWithARewardedAdLoaded) {
    // Both hold in the same look: the no-ads phase does not keep a rewarded ad from being loaded.
    const Lines lines = Sopa("", "wait 3\nads\n");
    EXPECT_TRUE(HasAdsimLine(lines, "network ADMOB"));
    EXPECT_TRUE(HasAdsimLine(lines, "phase NO_ADS"));
    EXPECT_TRUE(HasAdsimLine(lines, "loaded REWARDED"));
}

TEST(AdsimCommandsTest, ManualAnswersDriveTheAdapterStepByStep) {
    // In manual mode the script gives the networks' answers. `pending` is read once before the
    // init is answered and once after, so the first shows the init and the second the load that
    // follows it; a `step` lets a frame pass before each result is looked at.
    const Lines lines = Sopa("--ads-sim manual",
                             "wait 2\nadsim pending\nadsim init\nstep\nadsim pending\n"
                             "adsim load REWARDED fail the network is down\nstep\nadlog\n"
                             "adsim load INTERSTITIAL ok\nadsim REWARDED close\nads\n");
    EXPECT_TRUE(HasAdsimLine(lines, "init ADMOB"));
    // Matched by its start only, as the rest of the line carries the unit and the request tags.
    const auto load = std::find_if(lines.begin(), lines.end(),
                                   [](const std::string& l) { return l.rfind("load REWARDED ", 0) == 0; });
    ASSERT_NE(load, lines.end());
    EXPECT_TRUE(HasAdsimLine(lines, "GENERAL [OnGMAInitializedEvent]: version 9.2.0-sim"));
    EXPECT_TRUE(HasAdsimLine(lines, "REWARDED [Rewarded.OnFailedToLoadEvent]: the network is down"));
    // The rewarded load was failed, and the "ok" given for an interstitial just before this look
    // must not make one count as loaded.
    EXPECT_TRUE(HasAdsimLine(lines, "loaded none"));
}

TEST(AdsimCommandsTest, LevelPlayRequestsHaveNoUnitAndAreTaggedChildDirected) {
    const Lines lines = Sopa("--ads-sim manual --country RU", "wait 2\nadsim init\nstep\nstep\nadsim pending\n");
    // The "-" before the tags stands where a unit would be. Whole lines are compared, so a unit or
    // a rating appearing on a LevelPlay request would fail the test.
    const std::string tags = " child-directed=yes rating=- under-age=- collapsible=-";
    EXPECT_TRUE(HasAdsimLine(lines, "load REWARDED -" + tags));
    EXPECT_TRUE(HasAdsimLine(lines, "load INTERSTITIAL -" + tags));
}

// Every AdMob load shows what the shipped set-up asks of the network: child-directed, a "G"
// content rating, non-personalised ads; the under-age tag only for a user under the privacy
// rules.
TEST(AdsimCommandsTest, AdmobRequestsShowTheirChildDirectedTags) {
    const std::string script = "wait 2\nadsim init\nstep\nstep\nadsim pending\n";
    // Skipping the no-ads phase lets the interstitial's request be checked beside the rewarded
    // one; the second run below keeps the phase and looks at REWARDED alone.
    const Lines lines = Sopa("--ads-sim manual --ads-config avoidNoAdsPhaseForTest=true", script);
    const auto tagged = [&](const std::string& format, const std::string& tags) {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
            // Checks the start and the end of a line and leaves the unit between them free. The
            // size test must come first: the subtraction is unsigned, and for a line shorter than
            // `tags` it would wrap to a huge position, on which compare throws.
            return l.rfind("load " + format + " ", 0) == 0 && l.size() >= tags.size() &&
                   l.compare(l.size() - tags.size(), tags.size(), tags) == 0;
        });
    };
    const std::string tags = "child-directed=yes rating=G under-age=unset collapsible=none npa=1";
    EXPECT_TRUE(tagged("REWARDED", tags)) << lines.size();
    EXPECT_TRUE(tagged("INTERSTITIAL", tags));
    const Lines gdpr = Sopa("--ads-sim manual --consent-status required", script);
    EXPECT_TRUE(std::any_of(gdpr.begin(), gdpr.end(), [](const std::string& l) {
        // The spaces on both sides make this match the whole field, which reads "unset" in the run
        // above.
        return l.rfind("load REWARDED ", 0) == 0 && l.find(" under-age=yes ") != std::string::npos;
    }));
}

TEST(AdsimCommandsTest, TheFirstPayingPhaseBringsAnInterstitialWithTheNextBoard) {
    // 104 s is just past the 100 s no-ads time of a high-end device, which the default 4 GB makes
    // it, and well short of the low-end 200 s. The reset then brings the next board, and the
    // second `adlog` catches the interstitial opening.
    const Lines lines = Sopa("", "wait 104\nads\nadlog\npress ResetButton\nwait 1\nadlog\n");
    EXPECT_TRUE(HasAdsimLine(lines, "phase HIGH_CPM"));
    EXPECT_TRUE(HasAdsimLine(lines, "INTERSTITIAL Interstitial is loaded -> Showing interstitial..."));
    EXPECT_TRUE(HasAdsimLine(lines, "INTERSTITIAL [Interstitial.OnOpeningEvent]"));
}

TEST(AdsimCommandsTest, ColourAndAnimationLooks) {
    const Lines lines = Sopa("--ads-sim manual", "wait 6\ncolor ClueStar\nanim NoSuchObject\nanim Brand\n");
    EXPECT_TRUE(HasAdsimLine(lines, "255 255 255 128")) << "dimmed: no rewarded ad has loaded";
    // One "none" for each `anim`, for the unknown name as well as for Brand. Whole lines are
    // counted, so a line such as "network none" would not add to it.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "none"), 2);
}

}  // namespace
