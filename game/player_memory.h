// PlayerMemory: what the game remembers for the player between runs, the settings and
// the best times, read from the texts the platform keeps and turned back into texts for
// it to keep whenever one changes. A text that is damaged is named in one line on
// stderr and the defaults are used; the game never fails because of it.
#pragma once

#include <optional>
#include <string>

#include "game/bests.h"
#include "game/settings.h"

class PlayerMemory {
public:
    Settings settings;
    Bests bests;

    // What a finish made of the best times.
    struct Noted {
        bool newBest = false;  // the time is the pair's best: the bests are to be kept
        std::string line;      // under the finish banner: "Best M:SS", or none (a new best's waits for keptBests)
    };
    // A finish whose new best is being kept: its pair and time.
    struct Awaited {
        int rowA = 0;
        int rowB = 0;
        double seconds = 0.0;
        Bests::Pace pace = Bests::Pace::Full;
    };
    std::optional<Awaited> awaited;  // from a finish's new best until keptBests

    // Both, from the texts kept (nullopt: none kept); a setting the text does not give
    // is the platform's default (`defaults`: on the web, calm motion when the browser
    // asks for reduced motion).
    void load(const std::optional<std::string>& settingsText, const std::optional<std::string>& bestsText,
              const Settings& defaults = Settings{});
    // A finish in `seconds` for the targets in rows rowA and rowB, at full speed or
    // assisted: noted when it is the best of its pace, and then awaited until the
    // platform has kept it.
    Noted noteFinish(int rowA, int rowB, double seconds, Bests::Pace pace = Bests::Pace::Full);
    // A finish of the daily stream of `date` in `seconds`: the day's time when the date
    // has none yet (newBest: the bests are to be kept; the line "Today's time: M:SS"),
    // otherwise practice, which changes nothing ("Practice: the day's time is M:SS").
    Noted noteDaily(const std::string& date, double seconds);
    // The text to keep for ours: the table kept now (keptText; none, or damaged, is an
    // empty one), every pair's shorter time of the two, so that another game's bests
    // written since this one read the file are kept too.
    static std::string mergedBests(const std::optional<std::string>& keptText, const Bests& ours);
    // What the platform made of the awaited best: keptText is the table it kept (others'
    // bests merged in, taken into these), nullopt when it kept nothing, for `reason`. The
    // line under the finish banner: "New best!" when the finish's time is kept, "Best
    // M:SS" when another game kept a better one first, "Best time not kept: <reason>"
    // when nothing was kept.
    std::string keptBests(const std::optional<std::string>& keptText, const std::string& reason);
};
