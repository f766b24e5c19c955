// FrameAsks: what a frame of the game's core asks of those around it, the drawing and
// the platform: a clear of the whole window, a chime, the music heard or not, the full
// screen toggled, what is remembered kept, the notebook's page and a stream's replay kept. The core only says
// it; nothing here touches a window, a sound device or a file.
#pragma once

struct FrameAsks {
    enum class Chime { None, FirstChild, Finish };

    bool clearWindow = false;       // play begins, a new stream, or a gap in the frames
    Chime chime = Chime::None;      // the finish rings its own chime, never with a first child's
    bool musicAudible = true;       // heard unless muted, or paused in play
    bool toggleFullScreen = false;  // F11: from where the window is now
    bool keepSettings = false;      // the settings changed (mute)
    bool keepBests = false;         // a new best time: kept, then told back (GameCore::bestsKept)
    bool savePage = false;          // S under the notebook: the page drawn this frame is kept
    bool quit = false;              // Escape with nothing open, where Escape quits (the desktop)
    bool keepReplay = false;        // a stream ended (finished, or replaced by N): GameCore::endedReplay is kept
    bool share = false;             // a run finished: GameCore::shareText is offered (the desktop prints it)
};
