// The tuning record read from JSON: defaults, present members, and the members whose JSON
// type or range does not fit their field.
#include <gtest/gtest.h>

#include "game/ads/AdsManager.h"

namespace {

using Record = Vantorel::AdsManager::RemoteConfigStructure;
using Vantorel::AdsManager;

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

TEST(RemoteConfigStructureTest, PresentMembersOverwriteAndOthersKeepTheirDefaults) {
    std::string error;
    const auto record = AdsManager::ReadRemoteConfig(
        R"({"TimeNoAds": 40, "TimeBetweenFullScreenAds": 12, "LowEndTimeNoAds": -7, "NativeAdOrder": 2,
            "Extra": [1, {"x": true}], "timeNoAds": "ignored"})",
        error);
    ASSERT_TRUE(record) << error;
    EXPECT_EQ(record->TimeNoAds, 40);
    EXPECT_FLOAT_EQ(record->TimeBetweenFullScreenAds, 12);
    EXPECT_EQ(record->LowEndTimeNoAds, -7);  // negatives are removed by the reader's caller
    EXPECT_EQ(record->NativeAdOrder, 2);
    EXPECT_EQ(record->TimeHighCPM, 100);
    EXPECT_EQ(record->RAM_Limit_GB, 2);
}

TEST(RemoteConfigStructureTest, FloatFieldTakesAnyNumberWithinFloatRange) {
    std::string error;
    EXPECT_FLOAT_EQ(
        AdsManager::ReadRemoteConfig(R"({"TimeBetweenFullScreenAds": 0.0984375})", error)->TimeBetweenFullScreenAds,
        0.0984375f);
    EXPECT_FLOAT_EQ(
        AdsManager::ReadRemoteConfig(R"({"TimeBetweenFullScreenAds": -3})", error)->TimeBetweenFullScreenAds, -3);
}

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
             R"({"TimeNoAds": 1,})",
             R"(["TimeNoAds"])",
             R"(42)",
             R"("text")",
             R"(not json)",
             "{\"TimeNoAds\": 1} trailing",
         }) {
        SCOPED_TRACE(json);
        std::string error;
        EXPECT_FALSE(AdsManager::ReadRemoteConfig(json, error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(RemoteConfigStructureTest, Int32LimitsAreAccepted) {
    std::string error;
    const auto record = AdsManager::ReadRemoteConfig(R"({"TimeNoAds": 2147483647, "TimeHighCPM": -2147483648})", error);
    ASSERT_TRUE(record) << error;
    EXPECT_EQ(record->TimeNoAds, 2147483647);
    EXPECT_EQ(record->TimeHighCPM, -2147483647 - 1);
}

TEST(RemoteConfigStructureTest, EmptyOrBlankTextIsNoRecordWithoutError) {
    for (const char* text : {"", "   ", "\n\t "}) {
        std::string error = "stale";
        EXPECT_FALSE(AdsManager::ReadRemoteConfig(text, error));
        EXPECT_TRUE(error.empty());
    }
}

TEST(RemoteConfigStructureTest, ValuesPastTheNestingOrSizeLimitAreErrorsNamingTheLimit) {
    const auto nested = [](std::size_t depth) {
        return "{\"Extra\": " + std::string(depth - 1, '[') + std::string(depth - 1, ']') + "}";
    };
    std::string error;
    EXPECT_TRUE(AdsManager::ReadRemoteConfig(nested(64), error)) << error;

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

TEST(RemoteConfigStructureTest, ErrorsDescribeAWrongMemberWithoutWritingItOut) {
    std::string error;
    EXPECT_FALSE(AdsManager::ReadRemoteConfig(R"({"TimeNoAds": [[1, 2], 3]})", error));
    EXPECT_EQ(error, "TimeNoAds is not a whole number within 32 bits: an array of 2");
    EXPECT_FALSE(AdsManager::ReadRemoteConfig("{\"TimeNoAds\": \"" + std::string(500, 'y') + "\"}", error));
    EXPECT_EQ(error, "TimeNoAds is not a whole number within 32 bits: \"" + std::string(80, 'y') + "\"... (500 bytes)");
}

}  // namespace
