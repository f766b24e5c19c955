// Progress drawing: sparkles on bred children close to a target, the bred counters
// and first-child pulses of the glass case's slots, and a selected cell's likeness on
// the plaque. World units.
#pragma once

#include <string>

class Cell;
class Progress;
class Renderer;
class ShapeBatch;
class SpeciesGoals;

// With calm motion the sparkles neither turn nor twinkle, and fade in and out gently.
void drawSparkles(ShapeBatch& shapes, const Progress& progress, bool calmMotion = false);
// The counters and pulses of both slots, and, with a cell selected, its likeness on the
// plaque; with none, the prompt (words for the input in use) over the picture's own
// legend, when one is given. With calm motion a slot's pulse is a steady frame that
// fades, with no beat.
void drawCase(Renderer& renderer, const Progress& progress, const Cell* selected, const SpeciesGoals& goals,
              const std::string& prompt = std::string(), bool calmMotion = false);
