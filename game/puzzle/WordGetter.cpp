/*
 * Hands out puzzle words one at a time from shuffled families and remembers the position in the
 * preference store. HasWords and GetWord both go through EnsureFamilies, which loads the stored
 * order or has SetFamilies build, shuffle and save a new one from the raw list. CurrentFamily only
 * reads what is already in memory. Preference keys carry the language code, so lastLanguageCode
 * must be set before a key is formed.
 */
#include "game/puzzle/WordGetter.h"

#include <utility>

#include "engine/app/App.h"
#include "engine/core/Object.h"
#include "engine/services/Log.h"
#include "game/puzzle/ShellAccess.h"
#include "game/puzzle/WordList.h"

void WordGetter::OnCreate() {
    // A second instance destroys its own object and returns before it touches Instance, so the
    // first one keeps its place and its loaded families.
    if (Instance->Get() && Instance->Get() != this) {
        engine::Destroy(&GetObject());
        return;
    }
    Instance = engine::Ref<WordGetter>(this);
    GetObject().SurviveSceneChanges();
}

void WordGetter::OnDestroy() {
    // The comparison matters when a rejected duplicate is destroyed: it must not clear the
    // reference to the instance still in use.
    if (Instance->Get() == this) Instance->Reset();
}

bool WordGetter::HasWords() {
    EnsureFamilies();
    return !actualFamilies.empty();
}

void WordGetter::EnsureFamilies() {
    const auto language = static_cast<std::int32_t>(puzzle::CurrentLanguage());
    // listEmpty_ tells "built, but nothing usable" from "not built yet". Without it, an unusable
    // list would be parsed again on each request, because actualFamilies stays empty.
    if (language == lastLanguageCode && (!actualFamilies.empty() || listEmpty_)) return;
    // Set before the first Suffix() call below; otherwise the order of the previous language would
    // be read and overwritten.
    lastLanguageCode = language;
    listEmpty_ = false;
    const std::string& stored = engine::Prefs().GetString(PP_families + Suffix());
    if (stored.empty()) {
        SetFamilies();
    } else if (stored.size() > puzzle::kLargestWordList) {
        engine::Log::Warning("The stored word families of language " + Suffix() +
                             " are larger than 1 MB; building a new order");
        SetFamilies();
    } else {
        LoadFamilies();
        // Runs before the check for unplayable words because WordFault finds no fault in an empty
        // word, so that check alone would let one through.
        if (puzzle::IsDamaged(actualFamilies)) {
            engine::Log::Warning("The stored word families of language " + Suffix() +
                                 " hold an empty family or word; building a new order");
            SetFamilies();
        } else if (HoldsUnplayableWord(actualFamilies, static_cast<Texts::LanguageCode>(language))) {
            engine::Log::Warning("The stored word families of language " + Suffix() +
                                 " hold a word no board can show; building a new order");
            SetFamilies();
        }
    }
    listEmpty_ = actualFamilies.empty();
}

std::string WordGetter::GetWord(bool nextFamily) {
    EnsureFamilies();
    if (actualFamilies.empty()) return {};
    // The index read here is -1 after a new order was saved, meaning no family has been chosen
    // yet.
    const int familyIndex = puzzle::NextFamilyIndex(actualFamilies, GetFamilyIndex(), nextFamily, engine::Rng());
    // Stored before the word index is read or written, since both of those calls build their key
    // from the stored family index. In the other order, the word position of the previous family
    // would be used.
    SetFamilyIndex(familyIndex);
    puzzle::Family& family = actualFamilies[static_cast<std::size_t>(familyIndex)];
    const int wordIndex = puzzle::NextWordIndex(family, GetFamilyWordIndex(), engine::Rng());
    SetFamilyWordIndex(wordIndex);
    return family.empty() ? std::string() : family[static_cast<std::size_t>(wordIndex)];
}

// Returns a copy and loads nothing, so it reflects the last GetWord or HasWords call even if the
// language has changed since. The index comes from the preference store and is therefore
// range-checked: -1, or a value past the last family, gives an empty result.
std::vector<std::string> WordGetter::CurrentFamily() const {
    if (actualFamilies.empty()) return {};
    const int index = GetFamilyIndex();
    if (index < 0 || index >= static_cast<int>(actualFamilies.size())) return {};
    return actualFamilies[static_cast<std::size_t>(index)];
}

// Builds a new order for lastLanguageCode, which the caller must have set. When RawWordsOf has
// already reported a missing or oversized list, it returns empty text; the second report made here
// is then dropped, so the more precise first message is the one logged.
void WordGetter::SetFamilies() {
    const std::string& raw = RawWordsOf(lastLanguageCode);
    puzzle::Families families;
    // Covers lists filled in directly through rawWords, and packaged ones that passed the slightly
    // looser limit in RawWordsOf but had no line break to trim.
    if (raw.size() > puzzle::kLargestWordList) {
        ReportUnusableList(lastLanguageCode, TooLargeError(lastLanguageCode, raw.size()));
    } else {
        families = puzzle::ReadWordList(raw, static_cast<Texts::LanguageCode>(lastLanguageCode));
        if (families.empty())
            ReportUnusableList(lastLanguageCode, "The word list " + ListName(lastLanguageCode) +
                                                     " yields no usable word family; the board shows no words");
    }
    families = RandomizeFamilies(std::move(families), true);
    // A list with nothing to play leaves the stored order and positions as they are.
    if (!families.empty()) SaveFamily(families);
    actualFamilies = std::move(families);
}

void WordGetter::LoadFamilies() {
    // Stored orders and raw lists are split by the same parser, so the text FamiliesToText writes
    // has to stay readable by it.
    actualFamilies = RawWordsToFamiliesArray(engine::Prefs().GetString(PP_families + Suffix()));
}

// Saves the order and resets the positions with it, since old indices would point at unrelated
// words in the new order. With the family index at -1, CurrentFamily stays empty until GetWord
// picks a family.
void WordGetter::SaveFamily(const puzzle::Families& families) {
    engine::PreferenceStore& prefs = engine::Prefs();
    prefs.SetString(PP_families + Suffix(), puzzle::FamiliesToText(families));
    SetFamilyIndex(-1);
    for (std::size_t f = 0; f < families.size(); ++f) SetFamilyWordIndex(static_cast<int>(f), -1);
    prefs.Save();
}

puzzle::Families WordGetter::RawWordsToFamiliesArray(const std::string& _rawWords) {
    return puzzle::RawWordsToFamiliesArray(_rawWords);
}

puzzle::Families WordGetter::RandomizeFamilies(puzzle::Families families, bool randomizeWordsInFamily) {
    return puzzle::RandomizeFamilies(std::move(families), randomizeWordsInFamily, engine::Rng());
}

puzzle::Family WordGetter::RandomizeFamily(puzzle::Family family) {
    return puzzle::RandomizeFamily(std::move(family), engine::Rng());
}

int WordGetter::GetFamilyIndex() const { return engine::Prefs().GetInt(PP_families_family_index + Suffix()); }

void WordGetter::SetFamilyIndex(int familyIndex) {
    engine::Prefs().SetInt(PP_families_family_index + Suffix(), familyIndex);
}

int WordGetter::GetFamilyWordIndex() const {
    // Each family has its own position: language 2 with family 3 uses the key
    // "PP_families_family_word_index_2_3". The result thus depends on the family index stored at
    // the time of the call.
    return engine::Prefs().GetInt(PP_families_family_word_index + Suffix() + "_" + std::to_string(GetFamilyIndex()));
}

void WordGetter::SetFamilyWordIndex(int wordIndex) { SetFamilyWordIndex(GetFamilyIndex(), wordIndex); }

void WordGetter::SetFamilyWordIndex(int familyIndex, int wordIndex) {
    engine::Prefs().SetInt(PP_families_family_word_index + Suffix() + "_" + std::to_string(familyIndex), wordIndex);
}

// One bad word is enough to reject the whole stored order; the search stops at the first.
bool WordGetter::HoldsUnplayableWord(const puzzle::Families& families, Texts::LanguageCode language) {
    for (const puzzle::Family& family : families)
        for (const std::string& word : family)
            if (!puzzle::WordFault(word, language).empty()) return true;
    return false;
}

std::string WordGetter::ListName(int language) {
    // A code outside the languages is shown as its number, such as "words/-1", so the name lookup
    // is never given a value it has no entry for.
    const bool known = language >= 0 && language < Texts::kLanguageCount;
    return std::string("words/") +
           (known ? Texts::LanguageCodeName(static_cast<Texts::LanguageCode>(language)) : std::to_string(language));
}

void WordGetter::ReportUnusableList(int language, const std::string& error) {
    if (language < 0 || language >= Texts::kLanguageCount) return;
    // The exchange sets the flag and yields its old value, so only the first error of a language
    // gets through, whichever caller reports it.
    if (!std::exchange(listReported_[static_cast<std::size_t>(language)], true)) engine::Log::Error(error);
}

std::string WordGetter::TooLargeError(int language, std::size_t bytes) {
    return "The word list " + ListName(language) + " is larger than 1 MB (" + std::to_string(bytes) +
           " bytes); not read, the board shows no words";
}

// The returned reference points into rawWords or at the static empty string, so it stays valid
// after the call. Later calls reuse the text already held.
const std::string& WordGetter::RawWordsOf(int language) {
    static const std::string none;
    if (language < 0 || language >= Texts::kLanguageCount) return none;
    std::string& raw = rawWords[static_cast<std::size_t>(language)];
    // The flag is raised before loading, so a missing, refused or blank resource is not looked for
    // again. A list already filled in skips the lookup and leaves the flag alone.
    if (raw.empty() && !std::exchange(listLookedFor_[static_cast<std::size_t>(language)], true)) {
        const std::string name = Texts::LanguageCodeName(static_cast<Texts::LanguageCode>(language));
        if (auto text = engine::App::Current().GetResources().LoadText(ListName(language))) {
            // The two extra bytes leave room for a final CR LF: a file of 1048578 bytes ending in
            // one trims to exactly 1048576 and is accepted.
            if (text->size() > puzzle::kLargestWordList + 2) {
                // Refused here already, so the oversized text is not kept.
                ReportUnusableList(language, TooLargeError(language, text->size()));
                return none;
            }
            raw = std::move(*text);
            // A text file may end with a line break that is no part of the list.
            while (!raw.empty() && (raw.back() == '\n' || raw.back() == '\r')) raw.pop_back();
        } else {
            ReportUnusableList(language, "No word list for language " + name + " (" + ListName(language) +
                                             "); the board shows no words");
        }
    }
    return raw;
}
