// Packaged text resources by name.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "engine/services/Log.h"
#include "engine/services/Resources.h"

namespace fs = std::filesystem;

namespace {

// Builds a throwaway directory tree for each test, then asks engine::Resources for texts by name
// and for the folder that holds them. SetUp writes a small game/assets tree and one file outside
// it, the tests read through a Resources built on the assets path, and TearDown deletes the whole
// tree. The two paths are the state that the tests share.
class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device random;
        // The process id and a random number keep parallel runs apart; in a shared tree, the
        // TearDown of one would delete the files of another.
        root =
            fs::temp_directory_path() / ("resources-test-" + std::to_string(getpid()) + "-" + std::to_string(random()));
        assets = root / "game" / "assets";
        // This must come before the writes, because an ofstream does not create missing folders.
        fs::create_directories(assets / "words");
        Write(assets / "words" / "EN.txt", "CAT DOG\n");
        Write(assets / "Texts.csv", "code;EN\n");
        Write(assets / "AdIdsJson.json", "{}");
        Write(assets / "plain", "no extension");
        Write(assets / "both", "exact name");
        Write(assets / "both.txt", "with extension");
        // This file lies two levels above assets, so "../../secret" with the extension added would
        // reach it if such names were followed.
        Write(root / "secret.txt", "outside");
    }
    void TearDown() override { fs::remove_all(root); }
    static void Write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

    fs::path root;
    fs::path assets;
};

TEST_F(ResourcesTest, TextsAreFoundByNameWithOrWithoutTheirExtension) {
    const engine::Resources resources(assets.string());
    EXPECT_EQ(resources.LoadText("words/EN"), "CAT DOG\n");
    EXPECT_EQ(resources.LoadText("words/EN.txt"), "CAT DOG\n");
    EXPECT_EQ(resources.LoadText("Texts"), "code;EN\n");
    EXPECT_EQ(resources.LoadText("AdIdsJson"), "{}");
    EXPECT_EQ(resources.LoadText("plain"), "no extension");
    EXPECT_EQ(resources.LoadText("both"), "exact name");
    EXPECT_EQ(resources.LoadText("missing"), std::nullopt);
    EXPECT_EQ(resources.LoadText("words"), std::nullopt) << "a folder is not a text";
}

TEST_F(ResourcesTest, NamesThatLeaveTheFolderAreRefusedAndLogged) {
    const engine::Resources resources(assets.string());
    engine::LogCapture log;
    // The second name starts in a real folder and only then climbs out, so looking at the start of
    // a name is not enough.
    for (const std::string name : {"../../secret", "words/../../../secret", "/etc/hostname", ""}) {
        EXPECT_EQ(resources.LoadText(name), std::nullopt) << name;
        EXPECT_TRUE(log.Contains("Resource name refused: " + name)) << name;
    }
    for (const auto& line : log.Lines()) EXPECT_EQ(line.level, engine::LogLevel::Error);
}

TEST_F(ResourcesTest, TheAssetsFolderIsTheOverrideOrTheOneNextToTheProgram) {
    EXPECT_EQ(engine::Resources::Find("/elsewhere", (root / "game" / "sopa").string()), "/elsewhere");
    // The build folder has no assets of its own, so the search has to go up one level to reach
    // game/assets.
    fs::create_directories(root / "game" / "build");
    EXPECT_EQ(fs::path(engine::Resources::Find("", (root / "game" / "build" / "sopa").string())), assets)
        << "found in a folder above the program";
    EXPECT_EQ(fs::path(engine::Resources::Find("", (root / "game" / "sopa").string())), assets);
}

}  // namespace
