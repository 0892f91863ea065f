/*
 * Vets text before building a value from it: Parse checks the byte count, then has Depth scan the
 * nesting, and only then runs the parser. Failures come back as an empty optional with a message.
 * Describe gives bounded text for a value.
 */
#include "engine/services/BoundedJson.h"

#include <algorithm>

namespace engine {

std::size_t BoundedJson::Depth(const std::string& text, std::size_t limit) {
    std::size_t depth = 0, deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so the quote in \" does not end the string.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
            // Stops at the first level past the limit: with limit 2, "[[[[" returns 3, not 4.
            if (deepest > limit) return deepest;
        } else if ((c == ']' || c == '}') && depth > 0) {
            // Reached only above zero, so a stray closing bracket cannot wrap the unsigned count.
            --depth;
        }
    }
    return deepest;
}

std::optional<nlohmann::json> BoundedJson::Parse(const std::string& text, std::string& error) {
    error.clear();
    if (text.size() > kMaxBytes) {
        error = "the text is over the limit of " + SizeLimitText() + ": " + std::to_string(text.size()) + " bytes";
        return std::nullopt;
    }
    if (Depth(text, kMaxDepth) > kMaxDepth) {
        error = "the text nests arrays and objects deeper than the limit of " + std::to_string(kMaxDepth) + " levels";
        return std::nullopt;
    }
    // The false turns exceptions off; bad syntax yields a discarded value instead.
    nlohmann::json value = nlohmann::json::parse(text, nullptr, false);
    if (value.is_discarded()) {
        error = "the text is not JSON";
        return std::nullopt;
    }
    return value;
}

std::string BoundedJson::Describe(const nlohmann::json& value) {
    if (value.is_array()) return "an array of " + std::to_string(value.size());
    if (value.is_object()) return "an object of " + std::to_string(value.size());
    constexpr std::size_t kMostShown = 80;
    if (value.is_string() && value.get_ref<const std::string&>().size() > kMostShown) {
        const std::string& text = value.get_ref<const std::string&>();
        // The cut counts bytes and may split a UTF-8 character; the replace handler substitutes
        // U+FFFD where the default one would throw.
        return nlohmann::json(text.substr(0, kMostShown))
                   .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) +
               "... (" + std::to_string(text.size()) + " bytes)";
    }
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string BoundedJson::SizeLimitText() { return "1 MB (" + std::to_string(kMaxBytes) + " bytes)"; }

}  // namespace engine
