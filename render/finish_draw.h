// Finish drawing: the banner over the field and the done plates in the glass case's
// slots. World units.
#pragma once

class Finish;
class Renderer;

void drawFinishBanner(Renderer& renderer, const Finish& finish);  // over the field, while it shows
void drawDoneSlots(Renderer& renderer, const Finish& finish);     // a done plate in both slots, from the finish on
