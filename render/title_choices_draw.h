// Title choices drawing: the choices a player makes before play, written over the foot
// of the title: the game's speed and calm motion, each with its key. World units, under
// the screen's modelview.
#pragma once

class Renderer;

// speedPercent: 100, 75 or 50.
void drawTitleChoices(Renderer& renderer, int speedPercent, bool calmMotion);
