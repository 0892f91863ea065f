#pragma once

#include <string>

namespace sdk::native {

// A behaviour that native code may call by method name through the message bridge. Answers
// false for a method it does not have.
class MessageReceiver {
public:
    virtual ~MessageReceiver() = default;
    virtual bool ReceiveNativeMessage(const std::string& method, const std::string& text) = 0;
};

}  // namespace sdk::native
