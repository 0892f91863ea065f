#pragma once

#include <map>
#include <set>
#include <string>

#include "game/texts/LanguageCode.h"

namespace Texts {

// The interface texts of the game: for each language column of the "Texts" table, every
// text code with its text.
class Texts final {
public:
    Texts() = default;
    // Builds the table from the text of a CSV resource read with CSVReader.
    explicit Texts(const std::string& csvFile);

    // Replaces the table with one read by the plain reader CSVReader12.
    void Texts2(const std::string& csvFile);

    // The text of `textCode` in `language`; the code followed by " Key Not Found" when the
    // language has no such code (or no column), "NoTextFound" when the text is empty.
    std::string GetText(LanguageCode language, const std::string& textCode) const;

    // The default language for the device's system language.
    static LanguageCode GetSystemLanguage();

    const std::map<LanguageCode, std::map<std::string, std::string>>& Table() const { return texts_; }

private:
    std::map<LanguageCode, std::map<std::string, std::string>> texts_;
    mutable std::set<LanguageCode> reportedMissing_;
};

}  // namespace Texts
