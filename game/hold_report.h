// HoldReport: for the end-to-end tests, which see the game only from outside. With
// PLASMORIA_REPORT_HOLD set, each play frame writes a line on stdout whenever the cell a
// drag holds, or where it is drawn, changes. It only reads.
#pragma once

#include <string>

class Population;

class HoldReport {
public:
    static HoldReport& instance();

    // "held SERIAL X Y": the held cell's serial and middle in picture pixels (origin top
    // left, whole pixels); "held 0" once no cell is held.
    void note(const Population& population);

private:
    HoldReport();
    bool enabled;
    std::string last;  // the line written last
};
