// The tuning record read from JSON: defaults, present members, and the members whose JSON
// type or range does not fit their field.
#include <gtest/gtest.h>

#include "game/ads/AdsManager.h"
#include "game/ads/TuningGuard.h"

namespace {

using Record = Vantorel::AdsManager::RemoteConfigStructure;
using Vantorel::AdsManager;

// The argument of the getters is the low-end flag: true picks the LowEnd field with 200, false the
// ordinary one with 100.
TEST(RemoteConfigStructureTest, DefaultsAndTheLowEndChoice) {
    const Record record;
    EXPECT_EQ(record.GetTimeMediumCPM(true), 200);
    EXPECT_EQ(record.GetTimeMediumCPM(false), 100);
    EXPECT_EQ(record.GetTimeNoAds(true), 200);
    EXPECT_EQ(record.GetTimeHighCPM(false), 100);
    EXPECT_FLOAT_EQ(record.TimeBetweenFullScreenAds, 30);
    EXPECT_EQ(record.ActionWithANR, 0);
    EXPECT_EQ(record.NativeAdOrder, -1);
}

// The three fields left alone are given negative values too, so a clean-up that grew to cover them
// would fail here. NativeAdOrder is even negative by default.
TEST(RemoteConfigStructureTest, RemoveNegativesTouchesOnlyTheSevenTimeAndMemoryFields) {
    Record record;
    record.TimeHighCPM = -5;
    record.RAM_Limit_GB = -1;
    record.LowEndTimeMediumCPM = -300;
    record.TimeBetweenFullScreenAds = -2;
    record.ActionWithANR = -1;
    record.NativeAdOrder = -4;
    record.RemoveNegatives();
    EXPECT_EQ(record.TimeHighCPM, 0);
    EXPECT_EQ(record.RAM_Limit_GB, 0);
    EXPECT_EQ(record.LowEndTimeMediumCPM, 0);
    EXPECT_EQ(record.TimeNoAds, 100);
    EXPECT_FLOAT_EQ(record.TimeBetweenFullScreenAds, -2);
    EXPECT_EQ(record.ActionWithANR, -1);
    EXPECT_EQ(record.NativeAdOrder, -4);
}

// Names are matched by exact case: "timeNoAds" is an unknown member, so its text value is neither
// stored nor reported as a type error. The nested Extra member is skipped in the same way.
TEST(RemoteConfigStructureTest, PresentMembersOverwriteAndOthersKeepTheirDefaults) {
    std::string error;
    const auto record = AdsManager::ReadRemoteConfig(
        R"({"TimeNoAds": 40, "TimeBetweenFullScreenAds": 12, "LowEndTimeNoAds": -7, "NativeAdOrder": 2,
            "Extra": [1, {"x": true}], "timeNoAds": "ignored"})",
        error);
    ASSERT_TRUE(record) << error;
    EXPECT_EQ(record->TimeNoAds, 40);
    // A JSON integer is accepted for a float field, although the reverse is refused for integer
    // fields.
    EXPECT_FLOAT_EQ(record->TimeBetweenFullScreenAds, 12);
    EXPECT_EQ(record->LowEndTimeNoAds, -7);  // negatives are removed by the reader's caller
    EXPECT_EQ(record->NativeAdOrder, 2);
    EXPECT_EQ(record->TimeHighCPM, 100);
    EXPECT_EQ(record->RAM_Limit_GB, 2);
}

// The reader checks only type and range, so a negative interval passes here; TuningGuard is what
// brings it back to 0.
TEST(RemoteConfigStructureTest, FloatFieldTakesAnyNumberWithinFloatRange) {
    std::string error;
    EXPECT_FLOAT_EQ(
        AdsManager::ReadRemoteConfig(R"({"TimeBetweenFullScreenAds": 0.0984375})", error)->TimeBetweenFullScreenAds,
        0.0984375f);
    EXPECT_FLOAT_EQ(
        AdsManager::ReadRemoteConfig(R"({"TimeBetweenFullScreenAds": -3})", error)->TimeBetweenFullScreenAds, -3);
}

// One bad member rejects the whole text instead of falling back to that field's default. For
// integer fields the JSON type counts, not the value: 7.0 is refused like 7.5. 3000000000 exceeds
// 2147483647, -2147483649 is one below the lowest 32-bit value, and 1e39 is beyond the largest
// float of about 3.4e38.
TEST(RemoteConfigStructureTest, MembersThatDoNotFitTheirFieldAreErrors) {
    for (const char* json : {
             R"({"TimeNoAds": true})",
             R"({"TimeNoAds": 7.5})",
             R"({"TimeNoAds": 7.0})",
             R"({"TimeNoAds": 3000000000})",
             R"({"TimeNoAds": -2147483649})",
             R"({"TimeNoAds": "100"})",
             R"({"TimeNoAds": null})",
             R"({"ActionWithANR": [1]})",
             R"({"TimeBetweenFullScreenAds": "30"})",
             R"({"TimeBetweenFullScreenAds": false})",
             R"({"TimeBetweenFullScreenAds": 1e39})",
             R"({"familiesProfile": 1})",
             R"({"familiesProfile": "true"})",
             R"({"TimeNoAds": 1,})",
             R"(["TimeNoAds"])",
             R"(42)",
             R"("text")",
             R"(not json)",
             "{\"TimeNoAds\": 1} trailing",
         }) {
        SCOPED_TRACE(json);
        // A new string for each text ensures that a message found below came from this call and
        // not from the one before.
        std::string error;
        EXPECT_FALSE(AdsManager::ReadRemoteConfig(json, error));
        EXPECT_FALSE(error.empty());
    }
}

// An absent member and an explicit false must give the same result, so the flag cannot be turned
// on by accident.
TEST(RemoteConfigStructureTest, FamiliesProfileIsOffUnlessTheRecordSaysTrue) {
    std::string error;
    EXPECT_FALSE(AdsManager::ReadRemoteConfig(R"({"TimeNoAds": 1})", error)->familiesProfile);
    EXPECT_TRUE(AdsManager::ReadRemoteConfig(R"({"familiesProfile": true})", error)->familiesProfile);
    EXPECT_FALSE(AdsManager::ReadRemoteConfig(R"({"familiesProfile": false})", error)->familiesProfile);
}

// Every value out of its range moves to the nearest bound with one warning naming it; values
// within range, the bounds themselves included, pass untouched and silently.
TEST(TuningGuardTest, OutOfRangeValuesAreClampedWithOneWarningEach) {
    // The warnings are listed in the order they are expected, since the vectors are compared
    // element by element.
    struct Case {
        const char* json;
        std::vector<std::string> warnings;
    };
    // The second row sits on the bounds themselves and must stay silent. In the fourth,
    // LowEndTimeNoAds comes first in the JSON but second in the warnings, so the guard's own field
    // order decides. 1e30 fits a float, so the reader accepts it and the guard then lowers it to
    // 86400.
    const Case cases[] = {
        {R"({})", {}},
        {R"({"TimeNoAds": 0, "LowEndTimeMediumCPM": 2592000, "RAM_Limit_GB": 64, "TimeBetweenFullScreenAds": 0})", {}},
        {R"({"TimeHighCPM": -5})", {"AdsManager: TimeHighCPM -5 is out of range (0 to 2592000), 0 is used"}},
        {R"({"LowEndTimeNoAds": 2592001, "TimeMediumCPM": -1})",
         {"AdsManager: TimeMediumCPM -1 is out of range (0 to 2592000), 0 is used",
          "AdsManager: LowEndTimeNoAds 2592001 is out of range (0 to 2592000), 2592000 is used"}},
        {R"({"RAM_Limit_GB": 65})", {"AdsManager: RAM_Limit_GB 65 is out of range (0 to 64), 64 is used"}},
        {R"({"RAM_Limit_GB": -2})", {"AdsManager: RAM_Limit_GB -2 is out of range (0 to 64), 0 is used"}},
        {R"({"TimeBetweenFullScreenAds": -0.5})",
         {"AdsManager: TimeBetweenFullScreenAds -0.5 is out of range (0 to 86400), 0 is used"}},
        {R"({"TimeBetweenFullScreenAds": 1e30})",
         {"AdsManager: TimeBetweenFullScreenAds 1e+30 is out of range (0 to 86400), 86400 is used"}},
        // The ANR action and the native-ad order have meanings of their own for any value.
        {R"({"ActionWithANR": 9, "NativeAdOrder": -40})", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        std::string error;
        // The record is not const because Clamp changes it in place.
        auto record = AdsManager::ReadRemoteConfig(c.json, error);
        ASSERT_TRUE(record) << error;
        EXPECT_EQ(Vantorel::TuningGuard::Clamp(*record), c.warnings);
        // The second call sees the values written by the first. A bound that was itself out of
        // range would warn again here.
        EXPECT_TRUE(Vantorel::TuningGuard::Clamp(*record).empty()) << "a clamped record is within range";
    }
}

// These are the last values accepted; the list of errors above holds one that is a single step
// below the lower limit.
TEST(RemoteConfigStructureTest, Int32LimitsAreAccepted) {
    std::string error;
    const auto record = AdsManager::ReadRemoteConfig(R"({"TimeNoAds": 2147483647, "TimeHighCPM": -2147483648})", error);
    ASSERT_TRUE(record) << error;
    EXPECT_EQ(record->TimeNoAds, 2147483647);
    // The lowest value is written as a subtraction because 2147483648 does not fit an int, and the
    // minus sign is applied only after the literal is read.
    EXPECT_EQ(record->TimeHighCPM, -2147483647 - 1);
}

// No record with an empty error means nothing was served; no record with a message means a bad
// one. Start-up depends on telling these apart.
TEST(RemoteConfigStructureTest, EmptyOrBlankTextIsNoRecordWithoutError) {
    for (const char* text : {"", "   ", "\n\t "}) {
        // The old text shows that the reader clears the message itself, so a caller may reuse the
        // string.
        std::string error = "stale";
        EXPECT_FALSE(AdsManager::ReadRemoteConfig(text, error));
        EXPECT_TRUE(error.empty());
    }
}

TEST(RemoteConfigStructureTest, ValuesPastTheNestingOrSizeLimitAreErrorsNamingTheLimit) {
    // The outer object is one level, so depth - 1 arrays are put inside it: nested(64) holds 63
    // arrays and is accepted, nested(65) holds 64 and is refused.
    const auto nested = [](std::size_t depth) {
        return "{\"Extra\": " + std::string(depth - 1, '[') + std::string(depth - 1, ']') + "}";
    };
    std::string error;
    EXPECT_TRUE(AdsManager::ReadRemoteConfig(nested(64), error)) << error;

    // Each case names the limit it must hit, so a text refused for some other reason does not
    // pass. The last is valid JSON of 1048589 bytes, 13 over the limit.
    const struct {
        std::string text;
        std::string named;
    } cases[] = {
        {nested(65), "64 levels"},
        // Written out, as it once was, this member's text recursed once a level.
        {"{\"TimeNoAds\":" + std::string(100000, '[') + std::string(100000, ']') + "}", "64 levels"},
        {"{\"Extra\": \"" + std::string(1024 * 1024, 'x') + "\"}", "1 MB (1048576 bytes)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.named);
        EXPECT_FALSE(AdsManager::ReadRemoteConfig(c.text, error));
        EXPECT_NE(error.find(c.named), std::string::npos) << error;
    }
}

// An array is described by its outer elements only: [[1, 2], 3] counts as 2. A string is cut to
// its first 80 characters followed by its full length, so a huge served value cannot flood the
// log.
TEST(RemoteConfigStructureTest, ErrorsDescribeAWrongMemberWithoutWritingItOut) {
    std::string error;
    EXPECT_FALSE(AdsManager::ReadRemoteConfig(R"({"TimeNoAds": [[1, 2], 3]})", error));
    EXPECT_EQ(error, "TimeNoAds is not a whole number within 32 bits: an array of 2");
    EXPECT_FALSE(AdsManager::ReadRemoteConfig("{\"TimeNoAds\": \"" + std::string(500, 'y') + "\"}", error));
    EXPECT_EQ(error, "TimeNoAds is not a whole number within 32 bits: \"" + std::string(80, 'y') + "\"... (500 bytes)");
}

}  // namespace
