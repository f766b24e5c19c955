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
    std::string offer;    // a small line near the lens's foot that offers, and forces nothing, or none
    std::string speed;    // the game's speed in the field's lower left corner when below 100 % ("Speed 50 %")
    std::string share;    // the finish banner's share line ("Shared: Plasmoria, stream 5: both bred in 1:23"), or none
    bool hand = false;    // the replay's hand, where the player pointed and dragged
    float handX = 0.0f;   // world units
    float handY = 0.0f;
    std::string stream;   // in the field's upper left corner: which daily stream this is ("Daily 2026-12-18"), or none
    // The words for the input in use (a finger, or a mouse and keys), set by the game;
    // by default a mouse's and keys'.
    std::string playOn = "P, Space or a click: play on";  // under "Paused": how to play on
    // On the glass case's plaque while no cell is selected, over the picture's own legend
    // (which speaks of pointing); none, the legend shows.
    std::string likenessPrompt;
    std::string finishOffer = "L: notebook   N: new stream";  // under the finish banner
};
