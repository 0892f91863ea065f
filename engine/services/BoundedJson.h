#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace engine {

// JSON from outside the program (served values, files) read within fixed bounds, so that a
// damaged or hostile text can neither exhaust the stack nor hold the memory of the run. The
// library's writer recurses once per level, which only the depth limit makes safe.
class BoundedJson {
public:
    static constexpr std::size_t kMaxDepth = 64;
    static constexpr std::size_t kMaxBytes = 1024 * 1024;

    // The parsed text, or none with `error` set: over kMaxBytes, nested deeper than kMaxDepth
    // arrays and objects, or not JSON.
    static std::optional<nlohmann::json> Parse(const std::string& text, std::string& error);
    // How deep the arrays and objects of `text` nest, strings skipped; stops counting past
    // `limit`. Exact for JSON, an upper bound for anything else.
    static std::size_t Depth(const std::string& text, std::size_t limit);
    // A short description of a value for an error line: scalars as JSON (long strings cut),
    // arrays and objects by their size, never by walking their members.
    static std::string Describe(const nlohmann::json& value);
    // "1 MB (1048576 bytes)", the size limit as the error lines name it.
    static std::string SizeLimitText();
};

}  // namespace engine
