// NotebookLayout: where the lab notebook's page puts its parts, and its texts. For each
// target the family tree of its closest child (child, parents, grandparents, each with
// five marks filled where a trait is near), the closeness plot below, and a line of
// figures. Picture pixels at 1024x768 (x from the left, y from the top), as render/layout.h
// counts them; the drawing is render/notebook_draw.h. No GL here.
#pragma once

#include <string>

#include "sim/breeding_record.h"

class NotebookLayout {
public:
    struct Spot {
        float x = 0.0f;  // picture pixels from the left
        float y = 0.0f;  // picture pixels from the top
    };

    // The page's frame and its parts, picture pixels.
    static constexpr float pageLeft = 16.0f, pageTop = 16.0f, pageRight = 1008.0f, pageBottom = 752.0f;
    static constexpr float titleBaseline = 50.0f;
    static constexpr float sectionLeft[BreedingRecord::targetCount] = {40.0f, 528.0f};
    static constexpr float sectionWidth = 456.0f;
    static constexpr float headerBaseline = 86.0f;
    static constexpr float legendBaseline = 420.0f;
    static constexpr float plotLeft = 104.0f, plotRight = 960.0f, plotTop = 466.0f, plotBottom = 652.0f;
    static constexpr float tickBaseline = 672.0f;    // the minutes under the time axis
    static constexpr float axisTitleBaseline = 694.0f;
    static constexpr float figuresBaseline = 730.0f;
    static constexpr float nodeRadius = 24.0f;  // the pale disc behind each cell drawing
    static constexpr float markSide = 9.0f;     // a trait's mark, a square
    static constexpr float markStep = 12.0f;    // from one mark's left edge to the next
    static constexpr float smallText = 11.0f;   // capitals' height, pixels: every text is at least this
    static constexpr float headingText = 13.0f;
    static constexpr float titleText = 20.0f;

    // Where a node of a target's tree sits: generation 0 the child, 1 its parents (index 0
    // the cell whose mating made it, 1 the partner), 2 the grandparents (index 2p and 2p+1
    // the parents of parent p). The spot is the centre of the cell drawing.
    static Spot nodeSpot(int target, int generation, int index);
    // The centre of trait i's mark (0 organelles, 1 red, 2 green, 3 blue, 4 shape) under a node.
    static Spot markSpot(const Spot& node, int trait);
    static float labelBaseline(const Spot& node);  // the line under the marks: time of birth

    // The time the plot spans, seconds: play time so far in whole minutes, at least one.
    static double plotSpan(double playSeconds);
    // Minutes between two labelled ticks, so that at most ten labels fit.
    static int minuteStep(double spanSeconds);
    // Where a point of the plot lies: play time across, near traits (0..5) up.
    static Spot plotSpot(double seconds, double nearTraits, double spanSeconds);

    // Play time as minutes and seconds, "m:ss".
    static std::string clock(double seconds);
    // "CHILDREN BRED 12   COUNTED 3   FIRST COUNTED AT 2:15" ("... FIRST COUNTED NOT YET" before one).
    static std::string figures(const BreedingRecord& record);
    // The keys the page answers, at the figures' line's right end.
    static constexpr const char* keysText = "L: BACK TO PLAY   S: SAVE PAGE";
    // The same for a finger: none, the page's own buttons ("Back to play", "Save page") say it.
    static constexpr const char* touchText = "";
};
