// DailyStream: the civil date of a day count (the proleptic Gregorian calendar), and the
// seed hashed from it.
#include "game/daily_stream.h"

#include <cstdio>

#include "sim/rules_hash.h"

namespace {

constexpr int64_t secondsPerDay = 86400;
constexpr int64_t firstDay = -719528;    // 0000-01-01, in days from 1970-01-01
constexpr int64_t lastDay = 2932896;     // 9999-12-31

bool leap(int64_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysIn(int64_t year, int month) {
    static constexpr int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && leap(year) ? 29 : days[month - 1];
}

}  // namespace

std::string DailyStream::dateOf(int64_t unixSeconds) {
    // Floor division: a moment before 1970 belongs to the day it falls in.
    int64_t days = unixSeconds / secondsPerDay;
    if (unixSeconds % secondsPerDay < 0) --days;
    if (days < firstDay) days = firstDay;
    if (days > lastDay) days = lastDay;
    // Days to a civil date in eras of 400 years (146097 days), counted from 0000-03-01.
    const int64_t z = days + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t dayOfEra = z - era * 146097;
    const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t shifted = (5 * dayOfYear + 2) / 153;  // 0: March .. 11: February
    const int64_t day = dayOfYear - (153 * shifted + 2) / 5 + 1;
    const int64_t month = shifted < 10 ? shifted + 3 : shifted - 9;
    const int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    char text[40];  // room for any int, though the year is 0 .. 9999
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", static_cast<int>(year), static_cast<int>(month),
                  static_cast<int>(day));
    return text;
}

bool DailyStream::isDate(const std::string& text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    for (size_t i = 0; i < text.size(); ++i) {
        if (i != 4 && i != 7 && (text[i] < '0' || text[i] > '9')) return false;
    }
    const int year = std::stoi(text.substr(0, 4));
    const int month = std::stoi(text.substr(5, 2));
    const int day = std::stoi(text.substr(8, 2));
    return month >= 1 && month <= 12 && day >= 1 && day <= daysIn(year, month);
}

unsigned DailyStream::seedOf(const std::string& date) {
    uint64_t hash = 0xcbf29ce484222325ull;
    const auto mix = [&hash](uint8_t byte) {
        hash ^= byte;
        hash *= 0x100000001b3ull;
    };
    for (const char c : date) mix(static_cast<uint8_t>(c));
    for (int shift = 0; shift < 64; shift += 8) mix(static_cast<uint8_t>(rulesHash >> shift));
    return static_cast<unsigned>(hash ^ (hash >> 32));
}
