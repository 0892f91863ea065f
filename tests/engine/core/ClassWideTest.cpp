// Class-wide fields return to their initial values when a new app starts.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/backends/headless/HeadlessPlatform.h"
#include "engine/core/ClassWide.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "tests/engine/TestApp.h"

namespace enginetest {
namespace {

// Checks that static fields wrapped in ClassWide do not leak from one app to the next. The struct
// covers a number, a container, a string and a weak reference. The test changes all four under a
// first App, lets that app go out of scope, then builds a second one and expects the declared
// initial values, with no reset call in between.
struct GameState {
    static inline engine::ClassWide<int> level{3};
    static inline engine::ClassWide<std::vector<std::string>> found{};
    static inline engine::ClassWide<std::string> language{"EN"};
    static inline engine::ClassWide<engine::Ref<engine::Object>> Instance{};
};

TEST(ClassWideTest, ANewAppPutsEveryClassWideFieldBack) {
    {
        engine::App first(TestOptions(), std::make_unique<engine::HeadlessPlatform>());
        EXPECT_EQ(GameState::level, 3);
        GameState::level = 9;
        GameState::found->push_back("CAT");
        GameState::language = "ES";
        first.Scenes().Register("S", [](engine::Scene& s) { GameState::Instance = s.CreateRoot("Manager"); });
        first.Scenes().LoadNow("S");
        ASSERT_TRUE(GameState::Instance.Get());
        EXPECT_EQ(GameState::Instance.Get()->Name(), "Manager");
        // The conversion to int& must reach the stored value, not a copy: level is 9 here, and
        // adding 1 through raw has to show as 10 in Get().
        int& raw = GameState::level;
        raw += 1;
        EXPECT_EQ(GameState::level.Get(), 10);
    }
    engine::App second(TestOptions(), std::make_unique<engine::HeadlessPlatform>());
    EXPECT_EQ(GameState::level, 3);
    EXPECT_TRUE(GameState::found->empty());
    EXPECT_EQ(GameState::language.Get(), "EN");
    EXPECT_FALSE(GameState::Instance.Get());
}

}  // namespace
}  // namespace enginetest
