// Settings: the text form, read line by line and written back with every key.
#include "game/settings.h"

#include <vector>

namespace {

// The words of a line, split at spaces and tabs.
std::vector<std::string> wordsOf(const std::string& line) {
    std::vector<std::string> words;
    size_t at = 0;
    while (true) {
        const size_t start = line.find_first_not_of(" \t", at);
        if (start == std::string::npos) break;
        const size_t end = line.find_first_of(" \t", start);
        words.push_back(line.substr(start, end - start));
        if (end == std::string::npos) break;
        at = end;
    }
    return words;
}

// A key as a newer version could write one: a lower-case letter, then lower-case
// letters, digits and dashes. Any other first word means the line is not ours at all (a
// different file, or garbage).
bool looksLikeKey(const std::string& word) {
    if (word.empty() || word[0] < 'a' || word[0] > 'z') return false;
    for (const char c : word) {
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')) return false;
    }
    return true;
}

}  // namespace

bool Settings::parse(const std::string& text, Settings& out, std::string& problem) {
    out = Settings{};
    if (text.size() > maxTextBytes) {
        problem = "larger than 64 KiB";
        return false;
    }
    struct Key {
        const char* name;
        bool Settings::*field;
        int line;  // where it was given, 0 while it was not
    };
    Key keys[] = {{"muted", &Settings::muted, 0}, {"full-screen", &Settings::fullScreen, 0}};
    Settings read;
    size_t start = 0;
    for (int lineNumber = 1; start <= text.size(); ++lineNumber) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();  // written on Windows
        const std::vector<std::string> words = wordsOf(line);
        if (words.empty() || words[0][0] == '#') continue;
        const std::string where = "line " + std::to_string(lineNumber) + ": ";
        if (!looksLikeKey(words[0])) {
            problem = where + "not a key and a value";
            return false;
        }
        for (Key& key : keys) {
            if (words[0] != key.name) continue;
            if (key.line != 0) {
                problem = where + key.name + " was already given on line " + std::to_string(key.line);
                return false;
            }
            if (words.size() != 2 || (words[1] != "yes" && words[1] != "no")) {
                problem = where + key.name + " is neither yes nor no";
                return false;
            }
            key.line = lineNumber;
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
