/*
 * Builds a map from language to code to text out of CSV, and answers lookups from it with a
 * visible fallback instead of an error. The constructor uses the quoting reader and gives up the
 * whole table on an unknown heading; Texts2 uses the plain reader and skips just that column. In
 * both, the first column is passed over as the codes and each later heading must name a language.
 */
#include "game/texts/Texts.h"

#include <unordered_set>
#include <vector>

#include "engine/app/App.h"
#include "engine/services/Log.h"
#include "game/texts/CSVReader.h"
#include "game/texts/CSVReader12.h"
#include "game/texts/SystemLanguage.h"

namespace Texts {

namespace {
// Compared with the raw heading, so case and any quotes in the file count.
const std::string kCodeColumn = "Code";
}

Texts::Texts(const std::string& csvFile) {
    const std::vector<CSVRow> rows = CSVReader::Read(csvFile);
    if (rows.empty()) {
        engine::Log::Error("Texts: the table has no data line; every text shows its fallback");
        return;
    }
    // The code of each row, as text even where it reads as a number.
    std::vector<const std::string*> codes;
    // The pointers collected here point into rows, which must stay alive and unchanged until the
    // columns are built.
    for (const CSVRow& row : rows) {
        const CSVValue* code = row.Find(kCodeColumn);
        if (!code) {
            engine::Log::Error("Texts: the table has no " + kCodeColumn + " column; every text shows its fallback");
            return;
        }
        if (code->IsNumber())
            engine::Log::Warning("Texts: the code " + code->text + " reads as a number; kept as text");
        codes.push_back(&code->text);
    }
    // The columns are the header's (a name used twice counts once, at its first place), so a
    // short first data row drops no language.
    std::vector<std::string> columns;
    // Without this a repeated heading would build its language twice and report every code as a
    // duplicate.
    std::unordered_set<std::string> seen;
    for (const std::string& name : CSVReader::Header(csvFile))
        if (seen.insert(name).second) columns.push_back(name);
    for (std::size_t c = 1; c < columns.size(); ++c) {
        const std::string& column = columns[c];
        const auto language = ParseLanguageCode(column);
        if (!language) {
            engine::Log::Error("Texts: the column heading '" + column +
                               "' is not a language; the table is not built and every text shows its fallback");
            // Drops the languages already built from earlier columns, so a bad heading never
            // leaves a partly filled table.
            texts_.clear();
            return;
        }
        std::map<std::string, std::string> inner;
        for (std::size_t r = 0; r < rows.size(); ++r) {
            const std::string& code = *codes[r];
            const CSVValue* cell = rows[r].Find(column);
            if (!cell) {
                engine::Log::Warning("Texts: the row " + code + " has no " + column + " cell");
                continue;
            }
            if (cell->IsNumber())
                engine::Log::Warning("Texts: the " + column + " text of " + code + " reads as a number; kept as text");
            // emplace leaves an existing entry alone and returns false, which is how a repeated
            // code is noticed.
            if (!inner.emplace(code, cell->text).second)
                engine::Log::Warning("Texts: the code " + code + " appears twice in " + column + "; the first is kept");
        }
        texts_[*language] = std::move(inner);
    }
}

void Texts::Texts2(const std::string& csvFile) {
    texts_.clear();
    // Lets a language missing from the new table be reported again.
    reportedMissing_.clear();
    const auto rows = CSVReader12::Read(csvFile);
    if (rows.empty()) return;
    const std::vector<std::string>& header = rows.front();
    for (std::size_t i = 1; i < header.size(); ++i) {
        const auto language = ParseLanguageCode(header[i]);
        if (!language) {
            engine::Log::Error("Texts: the column heading '" + header[i] + "' is not a language; column skipped");
            continue;
        }
        std::map<std::string, std::string> inner;
        for (std::size_t k = 1; k < rows.size(); ++k) {
            // A short row is left out for this language only; its earlier cells still count. An
            // empty line has just one cell, so it is reported here for each language column.
            if (rows[k].size() <= i) {
                engine::Log::Warning("Texts: the row " + rows[k][0] + " has no " + header[i] + " cell");
                continue;
            }
            // The first row with a given code wins, here without a warning.
            inner.emplace(rows[k][0], rows[k][i]);
        }
        texts_[*language] = inner;
    }
}

std::string Texts::GetText(LanguageCode language, const std::string& textCode) const {
    std::string result;
    const auto column = texts_.find(language);
    if (column == texts_.end()) {
        // Labels may ask many times, so a missing column is logged once for each language; the set
        // is mutable because this method is const. A missing code is not logged.
        if (reportedMissing_.insert(language).second)
            engine::Log::Warning(std::string("Texts: the table has no column for ") + LanguageCodeName(language));
        result = textCode + " Key Not Found";
    } else if (const auto entry = column->second.find(textCode); entry != column->second.end()) {
        result = entry->second;
    } else {
        result = textCode + " Key Not Found";
    }
    // Reached with an empty result only when the table holds an empty text, since the other paths
    // add " Key Not Found".
    return result.empty() ? "NoTextFound" : result;
}

LanguageCode Texts::GetSystemLanguage() {
    // Without a running app the device is not asked.
    if (!engine::App::HasCurrent()) return LanguageCode::EN;
    return LanguageForSystemLanguage(engine::Device().systemLanguage);
}

}  // namespace Texts
