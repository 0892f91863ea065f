// Where a selection line lies, how it turns and how long it is.
#include <gtest/gtest.h>

#include "game/puzzle/LineGeometry.h"
#include "game/puzzle/TimerDisplay.h"

namespace {

using engine::Vec3;

// The width is the thickness plus one step for each letter after the first: 100 + 108 * 3 = 424
// for four letters. On a diagonal the steps are stretched by 1.41, giving 100 + 324 * 1.41 =
// 556.84. Swapping start and end changes nothing, and a single letter has no direction, so its
// rotation is 0.
TEST(LineGeometryTest, RotationAndSizeFollowTheDirectionAndTheLetters) {
    struct Case {
        const char* what;
        Vec3 start, end;
        int letters;
        float rotation, width;
    };
    // 6x6 sizes: 100 thick, 108 a further letter; cells 162 apart on screen.
    const Case cases[] = {
        {"one letter", {500, 800, 0}, {500, 800, 0}, 1, 0, 100},
        {"row left to right", {100, 800, 0}, {586, 800, 0}, 4, 0, 424},
        {"row right to left", {586, 800, 0}, {100, 800, 0}, 4, 0, 424},
        {"column", {100, 800, 0}, {100, 314, 0}, 4, 90, 424},
        {"up and right", {100, 314, 0}, {586, 800, 0}, 4, 45, 556.84f},
        {"down and left", {586, 800, 0}, {100, 314, 0}, 4, 45, 556.84f},
        {"down and right", {100, 800, 0}, {586, 314, 0}, 4, 135, 556.84f},
        {"up and left", {586, 314, 0}, {100, 800, 0}, 4, 135, 556.84f},
    };
    for (const Case& c : cases) {
        const puzzle::LinePlacement line = puzzle::PlaceLine(c.start, c.end, c.letters, 100, 108);
        EXPECT_FLOAT_EQ(line.rotation, c.rotation) << c.what;
        EXPECT_NEAR(line.width, c.width, 1e-3) << c.what;
        EXPECT_FLOAT_EQ(line.height, 100) << c.what;
        // The line is placed by its middle, so a row from 100 to 586 lies at 343.
        EXPECT_FLOAT_EQ(line.position.x, (c.start.x + c.end.x) / 2) << c.what;
        EXPECT_FLOAT_EQ(line.position.y, (c.start.y + c.end.y) / 2) << c.what;
    }
    // The longest line tried here, with thinner sizes: 40 + 44 * 10 = 480 for 11 letters.
    EXPECT_NEAR(puzzle::PlaceLine({0, 0, 0}, {0, 440, 0}, 11, 40, 44).width, 480, 1e-3);
}

// Two digits are the least, not the limit: 6000 seconds give "100" and "00", with no hours split
// off and nothing cut.
TEST(TimerDisplayTest, MinutesAndSecondsWithLeadingZeros) {
    struct Case {
        long long seconds;
        const char* minutes;
        const char* secondsField;
    };
    const Case cases[] = {{0, "00", "00"},   {9, "00", "09"},    {61, "01", "01"},   {599, "09", "59"},
                          {600, "10", "00"}, {3599, "59", "59"}, {5999, "99", "59"}, {6000, "100", "00"}};
    for (const Case& c : cases) {
        EXPECT_EQ(puzzle::MinutesField(c.seconds), c.minutes) << c.seconds;
        EXPECT_EQ(puzzle::SecondsField(c.seconds), c.secondsField) << c.seconds;
    }
}

}  // namespace
