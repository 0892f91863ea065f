#include "game/puzzle/WordGetter.h"

#include "engine/app/App.h"
#include "engine/core/Object.h"
#include "engine/services/Log.h"
#include "game/puzzle/ShellAccess.h"

void WordGetter::OnCreate() {
    if (Instance->Get() && Instance->Get() != this) {
        engine::Destroy(&GetObject());
        return;
    }
    Instance = engine::Ref<WordGetter>(this);
    GetObject().SurviveSceneChanges();
}

void WordGetter::OnDestroy() {
    if (Instance->Get() == this) Instance->Reset();
}

std::string WordGetter::GetWord(bool nextFamily) {
    const auto language = static_cast<std::int32_t>(puzzle::CurrentLanguage());
    if (language != lastLanguageCode || actualFamilies.empty()) {
        lastLanguageCode = language;
        if (!engine::Prefs().GetString(PP_families + Suffix()).empty()) {
            LoadFamilies();
            if (puzzle::IsDamaged(actualFamilies)) {
                engine::Log::Warning("The stored word families of language " + Suffix() +
                                     " hold an empty family or word; building a new order");
                SetFamilies();
            }
        } else {
            SetFamilies();
        }
    }
    const int familyIndex = puzzle::NextFamilyIndex(actualFamilies, GetFamilyIndex(), nextFamily, engine::Rng());
    SetFamilyIndex(familyIndex);
    puzzle::Family& family = actualFamilies[static_cast<std::size_t>(familyIndex)];
    const int wordIndex = puzzle::NextWordIndex(family, GetFamilyWordIndex(), engine::Rng());
    SetFamilyWordIndex(wordIndex);
    return family.empty() ? std::string() : family[static_cast<std::size_t>(wordIndex)];
}

std::vector<std::string> WordGetter::CurrentFamily() const {
    if (actualFamilies.empty()) return {};
    const int index = GetFamilyIndex();
    if (index < 0 || index >= static_cast<int>(actualFamilies.size())) return {};
    return actualFamilies[static_cast<std::size_t>(index)];
}

void WordGetter::SetFamilies() {
    puzzle::Families families = RawWordsToFamiliesArray(RawWordsOf(lastLanguageCode));
    families = RandomizeFamilies(std::move(families), true);
    SaveFamily(families);
    actualFamilies = std::move(families);
}

void WordGetter::LoadFamilies() {
    actualFamilies = RawWordsToFamiliesArray(engine::Prefs().GetString(PP_families + Suffix()));
}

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
    return engine::Prefs().GetInt(PP_families_family_word_index + Suffix() + "_" + std::to_string(GetFamilyIndex()));
}

void WordGetter::SetFamilyWordIndex(int wordIndex) { SetFamilyWordIndex(GetFamilyIndex(), wordIndex); }

void WordGetter::SetFamilyWordIndex(int familyIndex, int wordIndex) {
    engine::Prefs().SetInt(PP_families_family_word_index + Suffix() + "_" + std::to_string(familyIndex), wordIndex);
}

const std::string& WordGetter::RawWordsOf(int language) {
    static const std::string none;
    if (language < 0 || language >= Texts::kLanguageCount) return none;
    std::string& raw = rawWords[static_cast<std::size_t>(language)];
    if (raw.empty()) {
        const std::string name = Texts::LanguageCodeName(static_cast<Texts::LanguageCode>(language));
        if (auto text = engine::App::Current().GetResources().LoadText("words/" + name)) {
            raw = std::move(*text);
            // A text file may end with a line break that is no part of the list.
            while (!raw.empty() && (raw.back() == '\n' || raw.back() == '\r')) raw.pop_back();
        } else {
            engine::Log::Error("No word list for language " + name);
        }
    }
    return raw;
}
