// Native classes bound by name, and the native side's key-value and settings classes.
#include <gtest/gtest.h>

#include "engine/services/Log.h"
#include "sdk/native/NativeClass.h"
#include "sdk/native/NativePlatform.h"
#include "tests/engine/TestApp.h"

namespace {

using sdk::native::Activity;
using sdk::native::NativeArgs;
using sdk::native::NativeClass;

class NativePlatformTest : public enginetest::EngineTest {
protected:
    // Settings made through a NativeClass in these tests are read back from this instance, so it
    // has to exist before a class is looked up by name.
    sdk::native::NativePlatform native{app, {}};
};

TEST_F(NativePlatformTest, AClassOrMethodThatIsNotThereLogsAndGivesNothing) {
    engine::LogCapture log;
    NativeClass missing("NoSuchClass");
    EXPECT_FALSE(missing.IsBound());
    // Calling through an unbound class is allowed: it logs and gives a false result instead of
    // throwing.
    EXPECT_FALSE(missing.CallStatic("create"));
    NativeClass watch("SystemControlVTL");
    EXPECT_TRUE(watch.IsBound());
    EXPECT_FALSE(watch.CallStatic("explode"));
    // The whole log is compared, so this also shows that a failed lookup logs at construction,
    // that each failed call adds one line, and that binding a known class logs nothing.
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"Native class NoSuchClass not found",
                                                     "Native call NoSuchClass.create is not available",
                                                     "Native call SystemControlVTL.explode is not available"}));
}

TEST_F(NativePlatformTest, TheNewestPlatformIsCurrentWhileItLives) {
    // This is the fixture's platform, current since the fixture was constructed.
    sdk::native::NativePlatform* saved = sdk::native::NativePlatform::Current();
    {
        // A second platform is current while it lives; the first comes back after it.
        sdk::native::NativePlatform second(app, {});
        EXPECT_EQ(sdk::native::NativePlatform::Current(), &second);
    }
    // The inner scope has destroyed the second platform, and its end must restore the earlier one
    // rather than leave a pointer to the dead object.
    EXPECT_EQ(sdk::native::NativePlatform::Current(), saved);
}

TEST_F(NativePlatformTest, SharedPreferencesKeepTextsByKey) {
    NativeClass bridge("AndroidSharedPreferencesBridge");
    // The key has not been saved yet, so the caller's default comes back. After saveString the
    // stored text wins over the same default.
    EXPECT_EQ(bridge.CallStatic("getString", {Activity{}, std::string("k"), std::string("fallback")}), "fallback");
    bridge.CallStatic("saveString", {Activity{}, std::string("k"), std::string("v")});
    EXPECT_EQ(bridge.CallStatic("getString", {Activity{}, std::string("k"), std::string("fallback")}), "v");
    engine::LogCapture log;
    // The activity must come first even though the lookup is by key. Without it the call is
    // refused and logged, and the default is not given back.
    EXPECT_EQ(bridge.CallStatic("getString", {std::string("k"), std::string("fallback")}), "");
    EXPECT_TRUE(log.Contains("getString takes the activity, a key and a default"));
}

TEST_F(NativePlatformTest, DataProcessingOptionsWithAndWithoutAPlace) {
    NativeClass settings("AudienceNetworkAdSettings");
    settings.CallStatic("setDataProcessingOptions", {std::vector<std::string>{"LDU"}, 1, 1000});
    EXPECT_EQ(native.DataProcessingOptions(), std::vector<std::string>{"LDU"});
    EXPECT_EQ(native.DataProcessingCountry(), 1);
    EXPECT_EQ(native.DataProcessingState(), 1000);
    // The short form replaces the whole setting: the list becomes empty and the country goes from
    // 1 back to 0, so nothing of the earlier call lingers.
    settings.CallStatic("setDataProcessingOptions", {std::vector<std::string>{}});
    EXPECT_TRUE(native.DataProcessingOptions().empty());
    EXPECT_EQ(native.DataProcessingCountry(), 0);
    engine::LogCapture log;
    // A plain text is not accepted as a list of one option.
    settings.CallStatic("setDataProcessingOptions", {std::string("LDU")});
    EXPECT_TRUE(log.Contains("setDataProcessingOptions takes a list of options, and a country and a state"));
}

}  // namespace
