// Finish drawing: the banner over the field and the done plates in the glass case's
// slots. World units.
#pragma once

#include <string>

class Finish;
class Renderer;

// Over the field, while it shows: the time, the best line under it ("Best 3:05", "New
// best!", or none) and the keys that go on from here.
// The offer's line (the keys for the input in use) under the best; the share line, when
// there is one, under it.
void drawFinishBanner(Renderer& renderer, const Finish& finish, const std::string& best, const std::string& offer,
                      const std::string& share = std::string());
void drawDoneSlots(Renderer& renderer, const Finish& finish);     // a done plate in both slots, from the finish on
