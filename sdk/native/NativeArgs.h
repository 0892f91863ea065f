#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace sdk::native {

// The app's current activity, as native calls receive it.
struct Activity {
    friend bool operator==(const Activity&, const Activity&) = default;
};

// One argument of a call into a native class: a 32-bit integer, a text, a list of texts or
// the activity.
using NativeArg = std::variant<std::int32_t, std::string, std::vector<std::string>, Activity>;
using NativeArgs = std::vector<NativeArg>;

// A class-level operation of a native class: takes the arguments, returns a text (empty for
// the calls that return nothing).
using NativeMethod = std::function<std::string(const NativeArgs&)>;

}  // namespace sdk::native
