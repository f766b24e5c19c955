// Settings: the text form, read line by line and written back with every key.
#include "game/settings.h"

#include <vector>

#include "game/kept_text.h"

bool Settings::parse(const std::string& text, Settings& out, std::string& problem) {
    out = Settings{};
    std::vector<KeptText::Line> lines;
    if (!KeptText::keyedLines(text, maxTextBytes, lines, problem)) return false;
    struct Key {
        const char* name;
        bool Settings::*field;
        int line;  // where it was given, 0 while it was not
    };
    Key keys[] = {{"muted", &Settings::muted, 0}, {"full-screen", &Settings::fullScreen, 0}};
    Settings read;
    for (const KeptText::Line& line : lines) {
        const std::vector<std::string>& words = line.words;
        for (Key& key : keys) {
            if (words[0] != key.name) continue;
            if (key.line != 0) {
                problem = KeptText::where(line) + key.name + " was already given on line " + std::to_string(key.line);
                return false;
            }
            if (words.size() != 2 || (words[1] != "yes" && words[1] != "no")) {
                problem = KeptText::where(line) + key.name + " is neither yes nor no";
                return false;
            }
            key.line = line.number;
            read.*key.field = words[1] == "yes";
        }
    }
    out = read;
    return true;
}

std::string Settings::format() const {
    std::string text = "# Plasmoria's settings, one \"key value\" a line.\n";
    text += std::string("muted ") + (muted ? "yes" : "no") + "\n";
    text += std::string("full-screen ") + (fullScreen ? "yes" : "no") + "\n";
    return text;
}
