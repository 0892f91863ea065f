/*
 * Takes maps of preferences through their JSON text and back. Integers sit in the group "i" and
 * strings in the group "s", so a value's group decides its kind. Write makes the text, Read
 * accepts a sound one, and Salvage collects what it can from a text that Read refuses. The two
 * readers treat the caller's map differently: a refusing Read leaves it untouched, while Salvage
 * replaces its contents.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/prefs/PreferenceJson.h"
#include "engine/services/Log.h"

using engine::PreferenceStorage;
namespace preference_json = engine::preference_json;

namespace {

TEST(PreferenceJsonTest, ValuesComeBackWithTheirKinds) {
    // The explicit length 7 keeps the NUL and the "key" behind it; built from the bare literal,
    // the string would end at "nul".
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
    ASSERT_TRUE(preference_json::Read(preference_json::Write({{"bad\xff", std::string("x\xfe")}}), read));
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read.begin()->first, "bad\xEF\xBF\xBD");
    EXPECT_EQ(std::get<std::string>(read.begin()->second), "x\xEF\xBF\xBD");
}

TEST(PreferenceJsonTest, MalformedTextsAreRefusedAndWrongEntriesSkipped) {
    const PreferenceStorage::Values before = {{"kept", 1}};
    // "[1, 2]" and "null" are valid JSON but not objects. The fifth text breaks off after a
    // readable "i" group, so it shows that a refusing Read hands over no partial result.
    for (const char* bad : {"", "{", "[1, 2]", "\"text\"", "{\"i\": {\"a\": 1}, \"s\": ", "null"}) {
        PreferenceStorage::Values values = before;
        EXPECT_FALSE(preference_json::Read(bad, values)) << bad;
        EXPECT_EQ(values, before) << bad;
    }
    PreferenceStorage::Values values;
    engine::LogCapture capture;
    // c is 2^32, whose low 32 bits are 0, so a plain narrowing would store a believable 0. d is
    // the smallest integer that fits.
    ASSERT_TRUE(preference_json::Read(R"({"i": {"a": "1", "b": 2.5, "c": 4294967296, "d": -2147483648, "e": 5},
                                          "s": {"f": 3, "g": null, "h": "ok"}, "other": []})",
                                      values));
    // The subtraction keeps the value an int, since 2147483648 on its own does not fit one.
    EXPECT_EQ(values, (PreferenceStorage::Values{{"d", -2147483647 - 1}, {"e", 5}, {"h", std::string("ok")}}));
    EXPECT_EQ(capture.Count("Preferences: the integer of c (4294967296) does not fit in 32 bits; read as absent"), 1);
}

TEST(PreferenceJsonTest, ADamagedEntryKeepsEveryValueThatCanBeRead) {
    using Values = PreferenceStorage::Values;
    const std::string fffd = "\xEF\xBF\xBD";
    const struct {
        std::string text;
        Values kept;
    } cases[] = {
        // A lone surrogate, as an escape, as the bytes a browser's converter writes, or paired.
        {R"({"i": {"a": 1}, "s": {"b": "x\ud800y", "c": "ok", "d": "\udc00", "e": "\ud83d\ude00"}})",
         {{"a", 1},
          {"b", "x" + fffd + "y"},
          {"c", std::string("ok")},
          {"d", fffd},
          {"e", std::string("\xF0\x9F\x98\x80")}}},
        {"{\"s\": {\"b\": \"x\xED\xA0\x80y\", \"c\": \"\xC0\"}, \"i\": {\"a\": 2}}",
         {{"a", 2}, {"b", "x" + fffd + fffd + fffd + "y"}, {"c", fffd}}},
        // Raw control characters (a NUL among them) and an escape JSON does not know.
        {std::string("{\"s\": {\"b\": \"x\0y\ty\", \"c\": \"\\q\"}, \"i\": {\"a\": 3}}", 47),
         {{"a", 3}, {"b", std::string("x\0y\ty", 5)}, {"c", fffd + "q"}}},
        // Cut short, or broken further on: what comes before the fault is kept.
        {R"({"i": {"a": 4, "n": [1, {"x": 2}], "b": 5}, "s": {"c": "ok", "d": )",
         {{"a", 4}, {"b", 5}, {"c", std::string("ok")}}},
        {R"({"i": {"a": 6}, "s": {"c": "ok"} junk {"i": {"z": 1}}})", {{"a", 6}, {"c", std::string("ok")}}},
        {R"([{"i": {"a": 1}}])", {}},
        {"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The stale entry has to go even where nothing can be kept and Salvage returns 0.
        Values values = {{"stale", 1}};
        EXPECT_FALSE(preference_json::Read(c.text, values)) << "Read refuses it";
        EXPECT_EQ(preference_json::Salvage(c.text, values), c.kept.size());
        EXPECT_EQ(values, c.kept);
    }
}

}  // namespace
