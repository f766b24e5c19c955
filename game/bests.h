// Bests: the shortest finish time for each pair of targets, the upper target A and the
// lower target B (rows 0 to 9 of the targets' table, A != B), in whole milliseconds,
// those of runs at full speed and of assisted runs (played slower) kept apart, each UTC
// day's time of its daily stream, and the text they are kept as: one `best <rowA> <rowB>
// <milliseconds>` (or `assisted-best ...`) or `daily <YYYY-MM-DD> <milliseconds>` a line,
// # comments and blank lines allowed, lines of keys this version does not know skipped
// (so an older game keeps the full-speed bests and passes over the others).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

class Bests {
public:
    static constexpr int rows = 10;  // targets' rows, 0 to rows - 1
    // Longer texts are taken as damaged: ninety pairs never need a tenth of it, and a
    // daily line a day (about 25 bytes) fits for seven years.
    static constexpr size_t maxTextBytes = 64 * 1024;
    // Which table: runs played at full speed, or assisted ones.
    enum class Pace { Full = 0, Assisted = 1 };

    // Reads text into out. False when it is damaged (too long, a line that is no
    // `key ...`, a row outside 0 to 9, A == B, a time that is no whole number of
    // milliseconds, negative or past 2^32 - 1, a pair given twice): out is then left
    // empty and problem says in a short phrase what and on which line.
    static bool parse(const std::string& text, Bests& out, std::string& problem);
    // The text parse reads back to these bests, after a first comment line saying what
    // the file is; pairs by A, then B.
    std::string format() const;

    // The best time for the pair in seconds; nullopt when there is none yet, or the
    // rows are no pair.
    std::optional<double> best(int rowA, int rowB, Pace pace = Pace::Full) const;
    // Records seconds, rounded to whole milliseconds, when the pair had no best or it is
    // strictly shorter than the best, and then returns true. A time that is NaN,
    // negative or too long for 32 bits of milliseconds (about 49.7 days), or rows that
    // are no pair, change nothing and return false.
    bool offer(int rowA, int rowB, double seconds, Pace pace = Pace::Full);
    // The time of a date's daily stream in seconds: its first finish; nullopt when it
    // has none yet.
    std::optional<double> daily(const std::string& date) const;
    // Records seconds as the date's time when it has none yet, and then returns true; a
    // date that is no date, or a time as offer refuses, change nothing and return false.
    bool offerDaily(const std::string& date, double seconds);
    // Every pair's and every date's shorter time of the two tables: other's where this has
    // none or a longer one (two games that finished a day's stream each first keep the
    // shorter of their times).
    void merge(const Bests& other);

private:
    static bool isPair(int rowA, int rowB);
    static size_t index(int rowA, int rowB, Pace pace);

    // [pace * rows * rows + rowA * rows + rowB], ms
    std::array<std::optional<uint32_t>, 2 * rows * rows> ms_{};
    std::map<std::string, uint32_t> dailyMs_;  // by date, YYYY-MM-DD: ms
};
