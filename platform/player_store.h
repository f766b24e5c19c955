// PlayerStore: keeps the few texts the game remembers for the player between runs, its
// settings and its best times: on the desktop files in the XDG config and data folders
// (platform/desktop/player_store.cpp), in a browser the page's localStorage
// (platform/web/player_store.cpp). What the texts say is the game's business.
#pragma once

#include <optional>
#include <string>

class PlayerStore {
public:
    enum class Kind { Settings, Bests };
    // The text kept, or nullopt when there is none. A missing file is silent; one that
    // cannot be read gives one line on stderr.
    static std::optional<std::string> load(Kind kind);
    // Replaces the text kept; false, with one line on stderr, when it could not.
    static bool save(Kind kind, const std::string& text);
};
