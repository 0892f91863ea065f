// The system's memory from the kernel's report, and when it counts as low.
#include <gtest/gtest.h>

#include "engine/services/SystemMemory.h"

namespace {

using engine::SystemMemory;

// Feeds hand-written reports to SystemMemory::Parse and checks the two figures, the limit for low
// memory and the reports that give no value.
TEST(SystemMemoryTest, ReadsTotalAndAvailableAndTellsATenthApart) {
    const auto memory = SystemMemory::Parse(
        "MemTotal:        8000000 kB\nMemFree:          100000 kB\nMemAvailable:     799999 kB\nBuffers: 1 kB\n");
    ASSERT_TRUE(memory);
    EXPECT_EQ(memory->totalKb, 8000000);
    EXPECT_EQ(memory->availableKb, 799999);
    EXPECT_TRUE(memory->IsLow());
    // A tenth of 8000000 is 800000: exactly that much is not low, while the 799999 parsed above
    // is.
    EXPECT_FALSE((SystemMemory{8000000, 800000}.IsLow()));
    EXPECT_FALSE((SystemMemory{0, 0}.IsLow()));
}

TEST(SystemMemoryTest, AReportWithoutBothFiguresIsNone) {
    // The cases are a missing line, a word for a number, a negative total and a label without a
    // value.
    for (const char* text : {"", "MemTotal: 100 kB\n", "MemAvailable: 5 kB\n", "MemTotal: x kB\nMemAvailable: 5 kB\n",
                             "MemTotal: -4 kB\nMemAvailable: 5 kB\n", "MemTotal:\nMemAvailable: 5 kB\n"})
        EXPECT_FALSE(SystemMemory::Parse(text)) << text;
}

}  // namespace
