// PlayerStore: keeps the few texts the game remembers for the player between runs, its
// settings and its best times: on the desktop files in the XDG config and data folders
// (platform/desktop/player_store.cpp), in a browser the page's localStorage
// (platform/web/player_store.cpp). What the texts say is the game's business.
#pragma once

#include <functional>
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

    // What to keep, from the text kept now (nullopt when there is none or it cannot be read).
    using Merge = std::function<std::string(const std::optional<std::string>& kept)>;
    // Re-reads the text kept and replaces it with merge of it, so that what another game
    // kept since this one read it is merged, not lost: on the desktop under a lock every
    // game's update of the file takes. The text now kept; nullopt when nothing was, with
    // one line on stderr and, in reason, a few words of why ("no space left on device").
    static std::optional<std::string> update(Kind kind, const Merge& merge, std::string& reason);
};
