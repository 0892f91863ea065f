#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/services/Random.h"

// The questions of the parental gate: a teen times a digit, asked in words ("What is
// thirteen times eight?") and answered on a number pad. Reading the question is not enough
// to pass; working it out takes a grown-up's arithmetic. Every answer has three digits, so
// that random tapping on the pad seldom gets one.
namespace gate {

struct GateQuestion {
    int first = 0;   // 12 to 19
    int second = 0;  // 6 to 9
    int Answer() const { return first * second; }
};

// What has been typed on the pad: up to kMaxDigits digits, no leading zero.
class GateEntry {
public:
    // One more than an answer has, so a tapper's run of digits seldom ends at the right length.
    static constexpr std::size_t kMaxDigits = 4;

    // False when the digit is not taken (the entry is full, or a leading zero).
    bool Digit(int digit);
    void Clear() { typed_.clear(); }
    bool Empty() const { return typed_.empty(); }
    const std::string& Typed() const { return typed_; }
    bool Matches(int answer) const { return !typed_.empty() && typed_ == std::to_string(answer); }

private:
    std::string typed_;
};

// Every question the gate asks, in a fixed order.
const std::vector<GateQuestion>& GateQuestions();

// The index of the next question: drawn uniformly from all but `previous` (any index when
// `previous` is outside the table).
int DrawQuestion(int previous, engine::Random& rng);

// The text code of a number's word ("gate_n13").
std::string NumberCode(int number);

// The two lines of a question in a language: the templates "gate_q1" and "gate_q2" with
// "{a}" and "{b}" replaced by the words of its numbers, each read through `text`.
std::vector<std::string> QuestionLines(const GateQuestion& question,
                                       const std::function<std::string(const std::string& code)>& text);

}  // namespace gate
