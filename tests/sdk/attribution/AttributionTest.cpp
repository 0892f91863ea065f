// The attribution stand-in keeps ad-revenue records in order and writes them as JSON lines.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "sdk/attribution/Attribution.h"
#include "tests/engine/TestApp.h"

namespace {

using sdk::attribution::AdRevenue;
using sdk::attribution::Attribution;

// Checks what the attribution calls leave behind, in the kept list and in a file. SendAdRevenue
// adds a record, and TakeRecords hands back what has gathered and empties the list, so the exact
// counts below depend on the takes before them.
class AttributionTest : public enginetest::EngineTest {};

TEST_F(AttributionTest, RecordsComeOutInOrderOnceEach) {
    Attribution::SendAdRevenue(AdRevenue("Admob", "EUR", 1));
    Attribution::SendAdRevenue(AdRevenue("IronSource", "USD", 2));
    auto first = Attribution::TakeRecords();
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].adPlatform, "Admob");
    EXPECT_EQ(first[1].adPlatform, "IronSource");
    EXPECT_TRUE(Attribution::TakeRecords().empty());
    Attribution::SendAdRevenue(AdRevenue("Admob", "EUR", 3));
    EXPECT_EQ(Attribution::TakeRecords().size(), 1u);
}

TEST_F(AttributionTest, RecordsNobodyTakesStopGrowingAndTheDroppedAreCounted) {
    const std::size_t kept = engine::RecentList<AdRevenue>::kDefaultCapacity;
    // The revenue doubles as a serial number: 0 to kept + 9 go in, 0 to 9 fall out, and 10 is the
    // oldest left.
    for (std::size_t i = 0; i < kept + 10; ++i) Attribution::SendAdRevenue(AdRevenue("Admob", "EUR", double(i)));
    std::size_t dropped = 0;
    const auto taken = Attribution::TakeRecords(&dropped);
    ASSERT_EQ(taken.size(), kept);
    EXPECT_EQ(dropped, 10u);
    EXPECT_EQ(taken.front().revenue, 10.0) << "the oldest go first";
    EXPECT_EQ(taken.back().revenue, double(kept + 9));
    Attribution::SendAdRevenue(AdRevenue("Admob", "EUR", 1));
    // The count covers one take only: the 10 from before is overwritten with 0.
    EXPECT_EQ(Attribution::TakeRecords(&dropped).size(), 1u);
    EXPECT_EQ(dropped, 0u);
}

TEST_F(AttributionTest, RevenuePrintsAsTheShortestDecimalOfItsPrecision) {
    // The float nearest to 1.234567 is about 1.23456705 as a double, and the extra digits must not
    // be printed. The next value needs double precision, so all its digits stay.
    EXPECT_EQ(Attribution::FormatRevenue(static_cast<double>(1234567 / 1000000.0f)), "1.234567");
    EXPECT_EQ(Attribution::FormatRevenue(0.0012345678912), "0.0012345678912");
    EXPECT_EQ(Attribution::FormatRevenue(0), "0");
}

TEST_F(AttributionTest, EachRecordIsAppendedAsOneJsonLine) {
    const auto path = std::filesystem::temp_directory_path() / ("revenue-" + std::to_string(::getpid()) + ".jsonl");
    // Lines are appended, so a leftover file would put its old lines ahead of the two read below.
    std::filesystem::remove(path);
    Attribution::SetJsonLinesFile(path.string());
    AdRevenue levelPlay("IronSource", "USD", 0);
    levelPlay.networkName = "net \"x\"";
    levelPlay.adType = "\xff";  // not UTF-8: replaced, the line still written
    Attribution::SendAdRevenue(AdRevenue("Admob", "EUR", static_cast<double>(0.5f)));
    Attribution::SendAdRevenue(levelPlay);
    std::ifstream in(path);
    std::string a, b;
    std::getline(in, a);
    std::getline(in, b);
    EXPECT_EQ(a, R"({"adPlatform":"Admob","currency":"EUR","revenue":0.5})");
    // A revenue of 0 is still written, while the first record, given no networkName or adType, has
    // no keys for them.
    EXPECT_EQ(b,
              "{\"adPlatform\":\"IronSource\",\"currency\":\"USD\",\"revenue\":0,\"networkName\":\"net \\\"x\\\"\","
              "\"adType\":\"\xef\xbf\xbd\"}");
    std::filesystem::remove(path);
}

}  // namespace
