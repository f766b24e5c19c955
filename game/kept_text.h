// KeptText: the form of the small texts the game keeps for the player (its settings, its
// best times): one `key value...` a line, split at spaces and tabs, # comments and blank
// lines allowed, Windows line ends taken. What the keys mean is each reader's.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

class KeptText {
public:
    struct Line {
        int number = 0;                  // from 1
        std::vector<std::string> words;  // the key first; never empty
    };

    // The lines that hold words, in order. False when the text is longer than maxBytes or
    // a line starts with no key (a lower-case letter, then lower-case letters, digits and
    // dashes: what a newer version could write, so that anything else is another file or
    // garbage); problem then says so in a short phrase with the line.
    static bool keyedLines(const std::string& text, size_t maxBytes, std::vector<Line>& lines, std::string& problem);
    // "line N: ", to begin a problem found on a line.
    static std::string where(const Line& line);
    // A word from the text as a problem may quote it: at most 16 characters, and nothing a
    // terminal would take as a control.
    static std::string quoted(const std::string& word);
};
