/*
 * Builds the table of products once, draws an index into it, takes typed digits and words a
 * question in two lines. A caller keeps the index it was given and passes it back to DrawQuestion,
 * so no question comes twice running.
 */
#include "game/gate/GateQuestions.h"

namespace gate {

namespace {
constexpr int kFirstLow = 12, kFirstHigh = 19;
constexpr int kSecondLow = 6, kSecondHigh = 9;
// Leaves out pairs such as 12 x 8 = 96; 12 x 9 = 108 stays, and 19 x 9 = 171 is the largest.
constexpr int kSmallestAnswer = 100;

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    // The search resumes after the inserted text, so a replacement that contains `from` cannot
    // loop forever.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}
}  // namespace

const std::vector<GateQuestion>& GateQuestions() {
    static const std::vector<GateQuestion> questions = [] {
        std::vector<GateQuestion> all;
        for (int first = kFirstLow; first <= kFirstHigh; ++first)
            for (int second = kSecondLow; second <= kSecondHigh; ++second)
                if (first * second >= kSmallestAnswer) all.push_back({first, second});
        return all;
    }();
    return questions;
}

int DrawQuestion(int previous, engine::Random& rng) {
    const int count = static_cast<int>(GateQuestions().size());
    if (previous < 0 || previous >= count) return rng.Range(0, count);
    // One of the others: a draw over count - 1 places, stepping over the previous one.
    const int drawn = rng.Range(0, count - 1);
    // With 23 questions and previous 5 the draw gives 0 to 21: 4 stays 4, 5 becomes 6, 21 becomes
    // 22.
    return drawn >= previous ? drawn + 1 : drawn;
}

bool GateEntry::Digit(int digit) {
    // Without leading zeros a number has one spelling, which Matches needs because it compares
    // text.
    if (digit < 0 || digit > 9 || typed_.size() >= kMaxDigits || (typed_.empty() && digit == 0)) return false;
    typed_ += static_cast<char>('0' + digit);
    return true;
}

std::string NumberCode(int number) { return "gate_n" + std::to_string(number); }

std::vector<std::string> QuestionLines(const GateQuestion& question,
                                       const std::function<std::string(const std::string& code)>& text) {
    const std::string a = text(NumberCode(question.first));
    const std::string b = text(NumberCode(question.second));
    std::vector<std::string> lines;
    for (const char* code : {"gate_q1", "gate_q2"}) {
        std::string line = text(code);
        ReplaceAll(line, "{a}", a);
        ReplaceAll(line, "{b}", b);
        lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace gate
