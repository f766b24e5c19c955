// NotebookLayout: the page's spots and texts, without GL.
#include "render/notebook_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {
constexpr float generationY[3] = {336.0f, 236.0f, 136.0f};  // child, parents, grandparents: pixels from the top
constexpr float markRowBelow = 34.0f;     // from a node's centre to its marks' centres
constexpr float labelBelow = 58.0f;       // from a node's centre to its label's baseline
}  // namespace

// For target 0 the quarter is 114 pixels: grandparents stand at x 97, 211, 325 and 439, parents at
// 154 and 382, the child at 268. The arguments index the tables unchecked, so target must be 0 or
// 1 and generation 0 to 2.
NotebookLayout::Spot NotebookLayout::nodeSpot(int target, int generation, int index) {
    // Grandparents evenly across the section; each parent above its own two, the child
    // between its parents.
    const float quarter = sectionWidth / 4.0f;
    const float left = sectionLeft[target];
    float x = left + sectionWidth / 2.0f;
    if (generation == 1) x = left + quarter * (2.0f * static_cast<float>(index) + 1.0f);
    if (generation == 2) x = left + quarter * (static_cast<float>(index) + 0.5f);
    return {x, generationY[generation]};
}

NotebookLayout::Spot NotebookLayout::markSpot(const Spot& node, int trait) {
    // Two steps left of the node, so that trait 2 sits right under its centre and the row of five
    // is balanced.
    const float first = node.x - 2.0f * markStep;
    return {first + markStep * static_cast<float>(trait), node.y + markRowBelow};
}

float NotebookLayout::labelBaseline(const Spot& node) { return node.y + labelBelow; }

double NotebookLayout::plotSpan(double playSeconds) {
    // Rounded up, so 61 seconds give a span of 120; the floor of one minute keeps plotSpot from
    // dividing by zero at the start of play.
    const double minutes = std::ceil(std::max(playSeconds, 0.0) / 60.0);
    return 60.0 * std::max(minutes, 1.0);
}

int NotebookLayout::minuteStep(double spanSeconds) {
    const double minutes = spanSeconds / 60.0;
    for (int step : {1, 2, 5, 10, 15, 30}) {
        // The first step that cuts the span into ten intervals or fewer: 11 minutes fail at 1 and
        // take 2.
        if (minutes / step <= 10.0) return step;
    }
    // Beyond 300 minutes the step is in whole hours: 301 minutes give 60, 601 give 120.
    return 60 * static_cast<int>(std::ceil(minutes / 600.0));
}

NotebookLayout::Spot NotebookLayout::plotSpot(double seconds, double nearTraits, double spanSeconds) {
    // Times past the span stay on the right edge.
    const double across = std::clamp(seconds / spanSeconds, 0.0, 1.0);
    // Three near traits of five lie at y 540.4, since y grows downwards.
    const double up = std::clamp(nearTraits / SpeciesGoals::traitCount, 0.0, 1.0);
    return {static_cast<float>(plotLeft + (plotRight - plotLeft) * across),
            static_cast<float>(plotBottom - (plotBottom - plotTop) * up)};
}

std::string NotebookLayout::clock(double seconds) {
    // Rounded down, so 135.9 seconds read 2:15; negative times read 0:00.
    const long whole = static_cast<long>(std::floor(std::max(seconds, 0.0)));
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld", whole / 60, whole % 60);
    return text;
}

std::string NotebookLayout::figures(const BreedingRecord& record) {
    std::string line = "CHILDREN BRED " + std::to_string(record.childrenBred()) + "   COUNTED " +
                       std::to_string(record.childrenCounted()) + "   FIRST COUNTED ";
    // A negative time means that no child has counted yet; zero is a real time.
    line += record.firstCountedAt() >= 0.0 ? "AT " + clock(record.firstCountedAt()) : std::string("NOT YET");
    return line;
}
