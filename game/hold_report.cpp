// HoldReport: one line a change, flushed at once, so that a test reading the file sees
// the frame's hold while the game runs.
#include "game/hold_report.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "sim/population.h"
#include "render/camera.h"

HoldReport& HoldReport::instance() {
    static HoldReport report;
    return report;
}

HoldReport::HoldReport() : enabled(std::getenv("PLASMORIA_REPORT_HOLD") != nullptr), last("held 0") {}

void HoldReport::note(const Population& population) {
    if (!enabled) return;
    std::string line = "held 0";
    if (population.holding()) {
        double x = 0;
        double y = 0;
        Camera::instance().toPicture(population.selected->x, population.selected->y, x, y);
        line = "held " + std::to_string(population.selected->serial) + " " + std::to_string(std::lround(x)) + " " +
               std::to_string(std::lround(y));
    }
    if (line == last) return;
    last = line;
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}
