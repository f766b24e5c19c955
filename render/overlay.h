// Overlay: what the controls leave over the play field in a frame, as the game decides it
// and the drawing (render/overlay_draw.h) shows it; empty, nothing is drawn.
#pragma once

#include <string>

struct Overlay {
    // The new stream's symbol in the game's texts: a clockwise open circle with its arrow,
    // as the web page's button shows it (the glyph atlas's cell after the printable ASCII).
    static constexpr char newStreamSymbol = '\x7f';

    bool paused = false;     // the lens dimmed under "Paused"
    bool muted = false;      // the crossed speaker in the field's corner
    bool keysShown = false;  // the list of keys over the lens
    bool escapePauses = false;  // the keys list says Escape pauses (a page) rather than quits
    std::string message;  // a line over the lens ("The stream has run dry"), or none
    std::string hint;     // a smaller line under it ("Press N for a new stream"), or none
    std::string asking;   // a line near the lens's top ("Press N again for a new stream"), or none
    std::string best;     // under the finish banner's time while it shows ("New best!"), or none
    // The words for the input in use (a finger, or a mouse and keys), set by the game;
    // by default a mouse's and keys'.
    std::string playOn = "P, Space or a click: play on";  // under "Paused": how to play on
    // On the glass case's plaque while no cell is selected, over the picture's own legend
    // (which speaks of pointing); none, the legend shows.
    std::string likenessPrompt;
    std::string finishOffer = "L: notebook   N: new stream";  // under the finish banner
};
