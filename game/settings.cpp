// Settings: the text form, read line by line and written back with every key.
#include "game/settings.h"

#include <vector>

#include "game/kept_text.h"

namespace {

// Reads one known key's value into read; false with problem set when it cannot.
bool readValue(const KeptText::Line& line, const std::string& key, Settings& read, std::string& problem) {
    const std::vector<std::string>& words = line.words;
    if (key == "speed") {
        int percent = 0;
        for (const int choice : GameSpeed::choices) {
            // Compared as text, so only the exact spelling of a choice counts: "075" or "75%"
            // leaves percent at 0, which stands for no match.
            if (words.size() == 2 && words[1] == std::to_string(choice)) percent = choice;
        }
        if (percent == 0) {
            problem = KeptText::where(line) + "speed is not 100, 75 or 50";
            return false;
        }
        read.speed.percent = percent;
        return true;
    }
    // Every key that is not speed is taken as yes or no; a key with another kind of value needs
    // its own branch before this.
    if (words.size() != 2 || (words[1] != "yes" && words[1] != "no")) {
        problem = KeptText::where(line) + key + " is neither yes nor no";
        return false;
    }
    const bool yes = words[1] == "yes";
    if (key == "muted") read.muted = yes;
    if (key == "full-screen") read.fullScreen = yes;
    if (key == "calm-motion") read.calmMotion = yes;
    return true;
}

}  // namespace

bool Settings::parse(const std::string& text, Settings& out, std::string& problem, const Settings& defaults) {
    // Set before anything can fail, so each false return below leaves the defaults in place.
    out = defaults;
    std::vector<KeptText::Line> lines;
    if (!KeptText::keyedLines(text, maxTextBytes, lines, problem)) return false;
    struct Key {
        const char* name;
        int line;  // where it was given, 0 while it was not
    };
    // A new setting needs an entry here, a case in readValue and a line in format. With the entry
    // alone its value would be checked and then dropped.
    Key keys[] = {{"muted", 0}, {"full-screen", 0}, {"speed", 0}, {"calm-motion", 0}};
    // Values collect here and reach out only at the end, so a bad third line does not leave the
    // first two applied.
    Settings read = defaults;
    for (const KeptText::Line& line : lines) {
        for (Key& key : keys) {
            // A line whose word matches no entry passes through the whole loop without effect,
            // which is how unknown keys are skipped.
            if (line.words[0] != key.name) continue;
            if (key.line != 0) {
                problem = KeptText::where(line) + key.name + " was already given on line " + std::to_string(key.line);
                return false;
            }
            if (!readValue(line, key.name, read, problem)) return false;
            // Noted after the value was accepted; a second line with the same key then fails and
            // can name this one.
            key.line = line.number;
        }
    }
    out = read;
    return true;
}

bool Settings::parse(const std::string& text, Settings& out, std::string& problem) {
    return parse(text, out, problem, Settings{});
}

// The words written here must be ones readValue accepts: yes or no, and the bare percent without a
// sign.
std::string Settings::format() const {
    std::string text = "# Plasmoria's settings, one \"key value\" a line.\n";
    text += std::string("muted ") + (muted ? "yes" : "no") + "\n";
    text += std::string("full-screen ") + (fullScreen ? "yes" : "no") + "\n";
    text += "speed " + std::to_string(speed.percent) + "\n";
    text += std::string("calm-motion ") + (calmMotion ? "yes" : "no") + "\n";
    return text;
}
