#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ClassWide.h"
#include "engine/core/Ref.h"
#include "game/puzzle/FamilyOrder.h"
#include "game/texts/LanguageCode.h"

// Hands out the words of each new board: one family per board, the families and their words
// in an order shuffled once per language and kept in the preference store with the player's
// position in it. A single instance; its object survives scene changes.
class WordGetter final : public engine::Behaviour {
public:
    static inline engine::ClassWide<engine::Ref<WordGetter>> Instance{};

    static inline const std::string PP_families = "PP_families_";
    static inline const std::string PP_families_family_index = "PP_families_family_index_";
    static inline const std::string PP_families_family_word_index = "PP_families_family_word_index_";

    // The built-in lists, indexed by language. An empty entry is read from the packaged
    // resource "words/<NAME>" the first time that language needs it.
    std::array<std::string, Texts::kLanguageCount> rawWords;

    // The language whose families are in memory, and those families in their current order.
    std::int32_t lastLanguageCode = static_cast<std::int32_t>(Texts::LanguageCode::UNSET);
    puzzle::Families actualFamilies;

    // The next word to place; with `nextFamily` it first moves on to the next family. Empty
    // when the language's list has no word a board can hold.
    std::string GetWord(bool nextFamily);
    // False when the current language's list has no word a board can hold (its one error is
    // logged); the board then shows so instead of a grid with nothing to find.
    bool HasWords();
    // The words of the current family, in their current order (empty before a request).
    std::vector<std::string> CurrentFamily() const;
    // The resource a language's list is read from ("words/EN", ...).
    static std::string ListName(int language);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    // Loads the current language's families when the language changed or none are in memory.
    void EnsureFamilies();
    static bool HoldsUnplayableWord(const puzzle::Families& families, Texts::LanguageCode language);
    void SetFamilies();
    void LoadFamilies();
    void SaveFamily(const puzzle::Families& families);
    static puzzle::Families RawWordsToFamiliesArray(const std::string& _rawWords);
    static puzzle::Families RandomizeFamilies(puzzle::Families families, bool randomizeWordsInFamily);
    static puzzle::Family RandomizeFamily(puzzle::Family family);
    int GetFamilyIndex() const;
    void SetFamilyIndex(int familyIndex);
    int GetFamilyWordIndex() const;
    void SetFamilyWordIndex(int wordIndex);
    void SetFamilyWordIndex(int familyIndex, int wordIndex);

    const std::string& RawWordsOf(int language);
    // Logs the one error of a language whose list gives no board (once per language).
    void ReportUnusableList(int language, const std::string& error);
    static std::string TooLargeError(int language, std::size_t bytes);

    // Per language: a packaged list was looked for, and an error about the list was logged.
    std::array<bool, Texts::kLanguageCount> listLookedFor_{};
    std::array<bool, Texts::kLanguageCount> listReported_{};
    bool listEmpty_ = false;  // the families of lastLanguageCode were built and none is usable
    std::string Suffix() const { return std::to_string(lastLanguageCode); }
};
