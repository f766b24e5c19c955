// Bests: the table of best times by pair, its text form, and the rule for a new best.
#include "game/bests.h"

#include <cmath>
#include <limits>
#include <vector>

#include "game/daily_stream.h"
#include "game/kept_text.h"

namespace {

// Keeps finish times as whole milliseconds in 32 bits, in one flat array for the pairs of both
// paces and a map for the dates. Times enter as text through parse, as seconds through offer and
// offerDaily, or from another table through merge; each way in refuses or never meets a row pair
// or date that is not valid, so best, daily and format need no check of what is stored. Seconds
// exist only at the interface: every comparison is made in milliseconds.
constexpr uint32_t maxMs = std::numeric_limits<uint32_t>::max();

enum class Number { Good, NotANumber, Negative, TooLarge };

// A whole decimal number of digits alone, no sign, up to maxMs.
Number readNumber(const std::string& word, uint32_t& value) {
    // Tested first, so that "-5" is told apart as negative; a lone "-" or "-x" falls through to
    // NotANumber.
    if (word.size() > 1 && word[0] == '-' && word.find_first_not_of("0123456789", 1) == std::string::npos) {
        return Number::Negative;
    }
    if (word.empty() || word.find_first_not_of("0123456789") != std::string::npos) return Number::NotANumber;
    uint64_t sum = 0;
    for (const char c : word) {
        sum = sum * 10 + static_cast<uint64_t>(c - '0');
        // Checked after each digit, so sum is at most maxMs before the next multiplication and 64
        // bits cannot overflow however long the word is. 4294967295 passes, 4294967296 does not.
        if (sum > maxMs) return Number::TooLarge;
    }
    value = static_cast<uint32_t>(sum);
    return Number::Good;
}

// A time in seconds as whole milliseconds; false for NaN, negative or too long a time.
bool toMs(double seconds, uint32_t& ms) {
    // !(x >= 0) holds for NaN too; an infinite time fails the bound below.
    if (!(seconds >= 0)) return false;
    const double rounded = std::round(seconds * 1000.0);
    // The bound comes before the cast, because converting a double that does not fit in 32 bits is
    // undefined.
    if (!(rounded <= static_cast<double>(maxMs))) return false;
    ms = static_cast<uint32_t>(rounded);
    return true;
}

// The time word of a line: true with ms set, or false with problem saying why.
bool readTime(const std::string& word, const std::string& where, uint32_t& ms, std::string& problem) {
    switch (readNumber(word, ms)) {
        case Number::Good: return true;
        case Number::NotANumber:
            problem = where + "the time " + KeptText::quoted(word) + " is not a whole number of milliseconds";
            return false;
        case Number::Negative: problem = where + "the time " + KeptText::quoted(word) + " is negative"; return false;
        case Number::TooLarge: problem = where + "the time " + KeptText::quoted(word) + " is too long"; return false;
    }
    return false;
}

}  // namespace

bool Bests::isPair(int rowA, int rowB) {
    return rowA >= 0 && rowA < rows && rowB >= 0 && rowB < rows && rowA != rowB;
}

// Pairs are ordered: at full pace 3 7 is slot 37 and 7 3 is slot 73; assisted 3 7 is slot 137.
// Callers check the rows first, as a row of 10 would land in another pair's slot.
size_t Bests::index(int rowA, int rowB, Pace pace) {
    return static_cast<size_t>(pace) * rows * rows + static_cast<size_t>(rowA * rows + rowB);
}

namespace {
const char* keyOf(Bests::Pace pace) { return pace == Bests::Pace::Full ? "best" : "assisted-best"; }
}  // namespace

bool Bests::parse(const std::string& text, Bests& out, std::string& problem) {
    // Emptied before anything can fail, so every early return leaves out empty; the lines go into
    // read, which is copied over only at the end.
    out = Bests{};
    std::vector<KeptText::Line> lines;
    if (!KeptText::keyedLines(text, maxTextBytes, lines, problem)) return false;
    Bests read;
    std::array<int, 2 * rows * rows> givenOn{};  // the line of each pair, 0 while not given
    for (const KeptText::Line& line : lines) {
        const std::vector<std::string>& words = line.words;
        const std::string where = KeptText::where(line);
        // Relies on keyedLines giving each line at least one word.
        if (words[0] == "daily") {
            if (words.size() != 3) {
                problem = where + "daily takes a date and a time in milliseconds";
                return false;
            }
            if (!DailyStream::isDate(words[1])) {
                problem = where + "the date " + KeptText::quoted(words[1]) + " is no YYYY-MM-DD day";
                return false;
            }
            uint32_t ms = 0;
            if (!readTime(words[2], where, ms, problem)) return false;
            // emplace leaves an existing entry alone and says so in second, which makes a repeated
            // date an error rather than an overwrite.
            if (!read.dailyMs_.emplace(words[1], ms).second) {
                problem = where + "the date " + words[1] + " was already given";
                return false;
            }
            continue;
        }
        Pace pace = Pace::Full;
        if (words[0] == keyOf(Pace::Assisted)) {
            pace = Pace::Assisted;
        } else if (words[0] != keyOf(Pace::Full)) {
            // Skipped before the words are counted, so a line with an unknown key may have any
            // number of them.
            continue;
        }
        if (words.size() != 4) {
            problem = where + words[0] + " takes two rows and a time in milliseconds";
            return false;
        }
        uint32_t row[2] = {0, 0};
        for (int i = 0; i < 2; ++i) {
            // row[i] is set only when the number is Good, so that test must come first. Any
            // failure, "-1" and "12" alike, gets the same message.
            if (readNumber(words[1 + i], row[i]) != Number::Good || row[i] >= static_cast<uint32_t>(rows)) {
                problem = where + "row " + KeptText::quoted(words[1 + i]) + " is not 0 to 9";
                return false;
            }
        }
        // A pair of equal rows must not get in: best would never return it, yet format would write
        // it out.
        if (row[0] == row[1]) {
            problem = where + "both targets are row " + std::to_string(row[0]);
            return false;
        }
        uint32_t ms = 0;
        if (!readTime(words[3], where, ms, problem)) return false;
        const size_t at = index(static_cast<int>(row[0]), static_cast<int>(row[1]), pace);
        // The slot includes the pace, so best 1 2 and assisted-best 1 2 may both be given, as may
        // best 1 2 and best 2 1.
        if (givenOn[at] != 0) {
            problem = where + "the pair " + std::to_string(row[0]) + " " + std::to_string(row[1]) +
                      " was already given on line " + std::to_string(givenOn[at]);
            return false;
        }
        givenOn[at] = line.number;
        read.ms_[at] = ms;
    }
    out = read;
    return true;
}

std::string Bests::format() const {
    std::string text = "# Plasmoria's best finish times: best <upper target's row> <lower target's row> <milliseconds>\n";
    for (const Pace pace : {Pace::Full, Pace::Assisted}) {
        // Gathered apart from text, so that the assisted heading is written only when there are
        // lines to follow it.
        std::string lines;
        for (int a = 0; a < rows; ++a) {
            for (int b = 0; b < rows; ++b) {
                const std::optional<uint32_t>& ms = ms_[index(a, b, pace)];
                if (!ms) continue;
                lines += std::string(keyOf(pace)) + " " + std::to_string(a) + " " + std::to_string(b) + " " +
                         std::to_string(*ms) + "\n";
            }
        }
        if (pace == Pace::Assisted && !lines.empty()) text += "# Runs played below full speed, kept apart:\n";
        text += lines;
    }
    // The map is sorted by its text keys, and YYYY-MM-DD sorts as text in order of time, so the
    // days come out oldest first.
    for (const auto& [date, ms] : dailyMs_) text += "daily " + date + " " + std::to_string(ms) + "\n";
    return text;
}

std::optional<double> Bests::best(int rowA, int rowB, Pace pace) const {
    if (!isPair(rowA, rowB)) return std::nullopt;
    const std::optional<uint32_t>& ms = ms_[index(rowA, rowB, pace)];
    if (!ms) return std::nullopt;
    return *ms / 1000.0;
}

// Rounding comes before the comparison: with 12345 ms kept, 12.3454 s rounds to 12345 and is
// refused, while 12.3444 s rounds to 12344 and replaces it.
bool Bests::offer(int rowA, int rowB, double seconds, Pace pace) {
    uint32_t ms = 0;
    if (!isPair(rowA, rowB) || !toMs(seconds, ms)) return false;
    std::optional<uint32_t>& kept = ms_[index(rowA, rowB, pace)];
    if (kept && ms >= *kept) return false;
    kept = ms;
    return true;
}

std::optional<double> Bests::daily(const std::string& date) const {
    const auto kept = dailyMs_.find(date);
    if (kept == dailyMs_.end()) return std::nullopt;
    return kept->second / 1000.0;
}

// Unlike offer, a shorter time later the same day changes nothing: emplace keeps the first and
// returns false in second.
bool Bests::offerDaily(const std::string& date, double seconds) {
    uint32_t ms = 0;
    if (!DailyStream::isDate(date) || !toMs(seconds, ms)) return false;
    return dailyMs_.emplace(date, ms).second;
}

// Dates follow another rule here than in offerDaily: the shorter time wins, so 90000 kept here and
// 85000 in other gives 85000. Taking the minimum throughout means merging the same table again
// changes nothing.
void Bests::merge(const Bests& other) {
    for (size_t i = 0; i < ms_.size(); ++i) {
        if (other.ms_[i] && (!ms_[i] || *other.ms_[i] < *ms_[i])) ms_[i] = other.ms_[i];
    }
    for (const auto& [date, ms] : other.dailyMs_) {
        const auto [kept, added] = dailyMs_.emplace(date, ms);
        if (!added && ms < kept->second) kept->second = ms;
    }
}
