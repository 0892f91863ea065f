// The bounded list of the newest entries: what it keeps, what it drops and how a reader
// learns of the dropped ones.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/RecentList.h"

namespace {

using engine::RecentList;

TEST(RecentListTest, KeepsTheNewestAndCountsTheDroppedUntilTaken) {
    RecentList<int> list(3);
    for (int i = 1; i <= 5; ++i) list.Push(i);
    EXPECT_EQ(list.Size(), 3u);
    EXPECT_EQ(list.Total(), 5u);
    std::size_t dropped = 0;
    EXPECT_EQ(list.Take(&dropped), (std::vector<int>{3, 4, 5}));
    EXPECT_EQ(dropped, 2u);
    list.Push(6);
    EXPECT_EQ(list.Take(&dropped), (std::vector<int>{6}));
    EXPECT_EQ(dropped, 0u) << "counted once, at the take after the drop";
    EXPECT_EQ(RecentList<int>::DroppedLine(2, "lines"), "(2 older lines dropped unread)");
}

TEST(RecentListTest, AReaderByPositionLearnsWhatItMissed) {
    RecentList<std::string> list(2);
    std::size_t missed = 0;
    list.Push("a");
    const std::size_t mark = list.Total();  // read up to here
    for (const char* entry : {"b", "c", "d"}) list.Push(entry);
    EXPECT_EQ(list.Since(mark, missed), (std::vector<std::string>{"c", "d"}));
    EXPECT_EQ(missed, 1u);  // "b"
    EXPECT_EQ(list.Since(list.Total() - 1, missed), (std::vector<std::string>{"d"}));
    EXPECT_EQ(missed, 0u);
    EXPECT_TRUE(list.Since(list.Total(), missed).empty());
}

}  // namespace
