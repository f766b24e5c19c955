// DailyStream: the stream of a UTC day, the same for every player on every platform with
// no network: its date from the wall clock's seconds since 1970 (UTC), and its seed from
// that date and the simulation's rules, so a change of the rules gives every day a new
// stream rather than an old one played under other rules.
#pragma once

#include <cstdint>
#include <string>

class DailyStream {
public:
    // The UTC date of a moment, "YYYY-MM-DD"; seconds since 1970-01-01 00:00 UTC, leap
    // seconds not counted (as time() gives them). Years 0 to 9999; earlier or later
    // moments give the nearest of those years' end days.
    static std::string dateOf(int64_t unixSeconds);
    // Whether text is a date as dateOf writes it, of a day that exists.
    static bool isDate(const std::string& text);
    // The seed of a date's stream (FNV-1a over the date's characters and the rules'
    // hash, folded to 32 bits): every date its own.
    static unsigned seedOf(const std::string& date);
};
