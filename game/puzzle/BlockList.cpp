/*
 * Reads a list of blocked words into a letter tree, searches a filled board for them and redraws
 * filler letters until none is found or the rounds run out. Read checks each line and passes it to
 * Add, which grows the tree; Next and EndsWord then let FindBlockedWords follow the board and the
 * tree one letter at a time. ScreenFillerLetters repeats that search after every round of
 * redrawing, because a new letter can complete another blocked word. Cells are numbered x * side +
 * y throughout, so `filler` must be marked the same way.
 */
#include "game/puzzle/BlockList.h"

#include <algorithm>

#include "engine/services/Utf8.h"
#include "game/puzzle/WordPlacement.h"

namespace puzzle {

namespace {
constexpr char32_t kNotUtf8 = U'\uFFFD';

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == U'\v' || c == U'\f' || c == U'\u00A0'; }

// This order decides the order of the hits, and with it which cell gets which random letter when
// the screen redraws.
constexpr SoupDirection kAllDirections[] = {SoupDirection::N, SoupDirection::NE, SoupDirection::E, SoupDirection::SE,
                                            SoupDirection::S, SoupDirection::SW, SoupDirection::W, SoupDirection::NW};
}  // namespace

std::optional<BlockList> BlockList::Read(std::string_view text, std::string& error) {
    BlockList list;
    std::size_t lineNumber = 0;
    std::size_t from = 0;
    while (from <= text.size()) {
        // The last line may lack a newline: find then gives npos, which is cut to the text's
        // length. `from` becomes size + 1 and ends the loop.
        const std::size_t end = std::min(text.find('\n', from), text.size());
        std::string line(text.substr(from, end - from));
        from = end + 1;
        ++lineNumber;
        // A byte order mark would otherwise become part of the first word.
        if (lineNumber == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        if (line.empty()) continue;
        const std::u32string word = engine::Utf8::Decode(line);
        const std::string where = "line " + std::to_string(lineNumber);
        // The decoded word is searched for the replacement character, so a line that really
        // contains U+FFFD is refused too.
        if (word.find(kNotUtf8) != std::u32string::npos) {
            error = where + " is not valid UTF-8";
            return std::nullopt;
        }
        // Only trailing spaces and carriage returns were trimmed, so a leading space or a trailing
        // tab also ends up here.
        if (std::any_of(word.begin(), word.end(), IsSpace)) {
            error = where + " holds more than one word";
            return std::nullopt;
        }
        // Counts code points, not bytes: an accented letter stored as one code point counts once.
        if (word.size() < kShortestBlockedWord) {
            error = where + " is shorter than " + std::to_string(kShortestBlockedWord) + " letters";
            return std::nullopt;
        }
        list.Add(word);
    }
    if (list.Size() == 0) {
        error = "it holds no word";
        return std::nullopt;
    }
    return list;
}

void BlockList::Add(const std::u32string& word) {
    if (word.empty() || Holds(word)) return;
    // Words share the nodes of a common beginning. "cat" makes nodes 1, 2 and 3; "car" then reuses
    // 1 and 2 and adds 4, and node 2 lists r before t.
    int node = 0;
    for (char32_t letter : word) {
        int next = Next(node, letter);
        if (next < 0) {
            next = static_cast<int>(nodes_.size());
            // This reference is good only until emplace_back below, which may move the nodes.
            // Links hold indices rather than pointers for the same reason.
            auto& links = nodes_[static_cast<std::size_t>(node)].next;
            links.insert(std::lower_bound(links.begin(), links.end(), std::pair<char32_t, int>{letter, -1}),
                         {letter, next});
            nodes_.emplace_back();
        }
        node = next;
    }
    nodes_[static_cast<std::size_t>(node)].end = true;
    words_.push_back(word);
}

bool BlockList::Holds(const std::u32string& word) const {
    int node = 0;
    for (char32_t letter : word)
        if ((node = Next(node, letter)) < 0) return false;
    // Reaching a node is not enough: with only "cat" in the list, "ca" is a beginning and not an
    // entry.
    return !word.empty() && EndsWord(node);
}

int BlockList::Next(int node, char32_t letter) const {
    const auto& links = nodes_[static_cast<std::size_t>(node)].next;
    // Real links are never negative, so the pair with -1 sorts just before the letter's own link
    // and lower_bound lands on it.
    const auto at = std::lower_bound(links.begin(), links.end(), std::pair<char32_t, int>{letter, -1});
    return at != links.end() && at->first == letter ? at->second : -1;
}

std::vector<BlockedRun> FindBlockedWords(const LetterGrid& grid, const std::vector<bool>& filler,
                                         const BlockList& list) {
    std::vector<BlockedRun> found;
    const int side = grid.Side();
    auto isFiller = [&](int x, int y) { return filler[static_cast<std::size_t>(x * side + y)]; };
    for (int x = 0; x < side; ++x)
        for (int y = 0; y < side; ++y) {
            // The first letter is the same in every direction.
            const int first = list.Next(0, grid.At(x, y));
            if (first < 0) continue;
            for (SoupDirection direction : kAllDirections) {
                const DirectionStep step = StepOf(direction);
                int node = first;
                bool holdsFiller = isFiller(x, y);
                int length = 1;
                for (int cx = x, cy = y;;) {
                    // The walk goes on after a hit, so "cat" and "cats" along the same line are
                    // both found. Runs made only of placed letters are passed over, as redrawing
                    // could not change them.
                    if (holdsFiller && list.EndsWord(node)) {
                        const CellLine cells({x, y}, step.directionX, step.directionY, length);
                        std::u32string word;
                        for (CellPos at : cells) word += grid.At(at.x, at.y);
                        found.push_back({std::move(word), cells});
                    }
                    cx += step.directionX;
                    cy += step.directionY;
                    if (cx < 0 || cy < 0 || cx >= side || cy >= side) break;
                    if ((node = list.Next(node, grid.At(cx, cy))) < 0) break;
                    holdsFiller = holdsFiller || isFiller(cx, cy);
                    ++length;
                }
            }
        }
    return found;
}

ScreenOutcome ScreenFillerLetters(LetterGrid& grid, const std::vector<CellPos>& filled, const BlockList& list,
                                  const std::u32string& alphabet, engine::Random& rng) {
    ScreenOutcome outcome;
    const int side = grid.Side();
    // Returning here leaves the random generator untouched.
    if (list.Size() == 0 || alphabet.empty() || filled.empty()) return outcome;
    std::vector<bool> filler(static_cast<std::size_t>(side * side), false);
    for (CellPos at : filled) filler[static_cast<std::size_t>(at.x * side + at.y)] = true;
    const int count = static_cast<int>(alphabet.size());
    std::vector<bool> redrawn(filler.size());
    for (;;) {
        const std::vector<BlockedRun> hits = FindBlockedWords(grid, filler, list);
        if (hits.empty()) return outcome;
        // Checked after the search, so the result of the last permitted round is still examined
        // and only words that survived it are listed, each once.
        if (outcome.redraws == kMostRedraws) {
            for (const BlockedRun& hit : hits)
                if (std::find(outcome.left.begin(), outcome.left.end(), hit.word) == outcome.left.end())
                    outcome.left.push_back(hit.word);
            return outcome;
        }
        ++outcome.redraws;
        // Each filler cell of this round's hits once, in the order the hits were found.
        std::fill(redrawn.begin(), redrawn.end(), false);
        for (const BlockedRun& hit : hits)
            for (CellPos at : hit.cells) {
                const auto index = static_cast<std::size_t>(at.x * side + at.y);
                // Placed letters are kept, and a cell where two hits cross is drawn once. Every
                // hit has a filler cell, so each round redraws something, though the draw may give
                // the same letter again.
                if (!filler[index] || redrawn[index]) continue;
                redrawn[index] = true;
                grid.Set(at.x, at.y, alphabet[static_cast<std::size_t>(rng.Range(0, count))]);
            }
    }
}

}  // namespace puzzle
