/*
 * Checks the JSON form of preference values from both sides: a written map must read back with the
 * same keys, values and kinds, and hand-made texts show what the reader refuses or skips. Refused
 * text leaves the caller's map as it was, while a bad entry in a sound text costs just that entry.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/prefs/PreferenceJson.h"
#include "engine/services/Log.h"

using engine::PreferenceStorage;
namespace preference_json = engine::preference_json;

namespace {

TEST(PreferenceJsonTest, ValuesComeBackWithTheirKinds) {
    // The string "3" beside the integer 3 shows that the kind is kept, not guessed from the text.
    // The NUL key needs its length of 7, or it would end at "nul".
    const PreferenceStorage::Values values = {{"PP_level", 3},
                                              {"PP_name", std::string("Zoë ёж")},
                                              {"same text", std::string("3")},
                                              {std::string("nul\0key", 7), -7},
                                              {"", std::string("")}};
    PreferenceStorage::Values read;
    ASSERT_TRUE(preference_json::Read(preference_json::Write(values), read));
    EXPECT_EQ(read, values);
}

TEST(PreferenceJsonTest, BytesThatAreNotUtf8AreReplacedNotRefused) {
    PreferenceStorage::Values read;
    // The bytes 0xFF and 0xFE never occur in UTF-8. Each becomes U+FFFD, which is EF BF BD in
    // UTF-8, in keys as well as in values.
    ASSERT_TRUE(preference_json::Read(preference_json::Write({{"bad\xff", std::string("x\xfe")}}), read));
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read.begin()->first, "bad\xEF\xBF\xBD");
    EXPECT_EQ(std::get<std::string>(read.begin()->second), "x\xEF\xBF\xBD");
}

TEST(PreferenceJsonTest, MalformedTextsAreRefusedAndWrongEntriesSkipped) {
    const PreferenceStorage::Values before = {{"kept", 1}};
    // The fifth text has a complete "i" part before it breaks off, so it shows that nothing is
    // handed over until the whole text has parsed.
    for (const char* bad : {"", "{", "[1, 2]", "\"text\"", "{\"i\": {\"a\": 1}, \"s\": ", "null"}) {
        PreferenceStorage::Values values = before;
        EXPECT_FALSE(preference_json::Read(bad, values)) << bad;
        EXPECT_EQ(values, before) << bad;
    }
    PreferenceStorage::Values values;
    engine::LogCapture capture;
    // Under "i", a is a string, b has a fraction and c is 2^32, one past what 32 bits can hold;
    // under "s", f and g are not strings. That leaves d, e and h, and the unknown "other" does no
    // harm.
    ASSERT_TRUE(preference_json::Read(R"({"i": {"a": "1", "b": 2.5, "c": 4294967296, "d": -2147483648, "e": 5},
                                          "s": {"f": 3, "g": null, "h": "ok"}, "other": []})",
                                      values));
    // The smallest int is written as a subtraction because 2147483648 does not fit in an int
    // before the minus is applied.
    EXPECT_EQ(values, (PreferenceStorage::Values{{"d", -2147483647 - 1}, {"e", 5}, {"h", std::string("ok")}}));
    EXPECT_EQ(capture.Count("Preferences: the integer of c (4294967296) does not fit in 32 bits; read as absent"), 1);
}

}  // namespace
