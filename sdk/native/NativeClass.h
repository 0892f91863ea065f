#pragma once

#include <optional>
#include <string>

#include "sdk/native/NativeArgs.h"

namespace sdk::native {

// A native class bound by name on the current native platform. Binding a class that is not
// there logs one error; calls on an unbound class, or of a method it does not have, log one
// error and return none.
class NativeClass {
public:
    NativeClass() = default;
    explicit NativeClass(std::string className);

    bool IsBound() const { return bound_; }
    const std::string& Name() const { return name_; }
    // Calls a class-level method; its text result, or none when the call could not be made.
    std::optional<std::string> CallStatic(const std::string& method, const NativeArgs& args = {}) const;

private:
    std::string name_;
    bool bound_ = false;
};

}  // namespace sdk::native
