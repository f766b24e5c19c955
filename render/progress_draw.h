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

void drawSparkles(ShapeBatch& shapes, const Progress& progress);
// The counters and pulses of both slots, and, with a cell selected, its likeness on the
// plaque; with none, the prompt (words for the input in use) over the picture's own
// legend, when one is given.
void drawCase(Renderer& renderer, const Progress& progress, const Cell* selected, const SpeciesGoals& goals,
              const std::string& prompt = std::string());
