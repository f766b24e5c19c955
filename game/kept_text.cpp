// KeptText: lines, words and keys of a kept text.
#include "game/kept_text.h"

namespace {

std::vector<std::string> wordsOf(const std::string& line) {
    std::vector<std::string> words;
    size_t at = 0;
    while (true) {
        const size_t start = line.find_first_not_of(" \t", at);
        if (start == std::string::npos) break;
        // For a last word that touches the end of the line, end is npos. The count end - start
        // then reaches past the line, and substr cuts it at the line's end.
        const size_t end = line.find_first_of(" \t", start);
        words.push_back(line.substr(start, end - start));
        if (end == std::string::npos) break;
        at = end;
    }
    return words;
}

bool looksLikeKey(const std::string& word) {
    if (word.empty() || word[0] < 'a' || word[0] > 'z') return false;
    for (const char c : word) {
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')) return false;
    }
    return true;
}

}  // namespace

bool KeptText::keyedLines(const std::string& text, size_t maxBytes, std::vector<Line>& lines, std::string& problem) {
    lines.clear();
    if (text.size() > maxBytes) {
        problem = "larger than " + std::to_string(maxBytes / 1024) + " KiB";
        return false;
    }
    size_t start = 0;
    for (int number = 1; start <= text.size(); ++number) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();  // written on Windows
        Line keyed{number, wordsOf(line)};
        if (keyed.words.empty() || keyed.words[0][0] == '#') continue;
        if (!looksLikeKey(keyed.words[0])) {
            problem = where(keyed) + "not a key and its value";
            // The good lines before this one are dropped too, so a caller never gets part of a
            // refused text.
            lines.clear();
            return false;
        }
        lines.push_back(std::move(keyed));
    }
    return true;
}

std::string KeptText::where(const Line& line) { return "line " + std::to_string(line.number) + ": "; }

std::string KeptText::quoted(const std::string& word) {
    std::string shown;
    // Bytes outside printable ASCII become question marks one by one, so a two-byte UTF-8 letter
    // shows as two.
    for (const char c : word.substr(0, 16)) shown += (c >= ' ' && c <= '~') ? c : '?';
    return word.size() > 16 ? shown + "..." : shown;
}
