// PlayerFiles: where the desktop keeps the player's settings and best times, by the XDG
// base directory conventions, and how: a read that takes at most maxBytes, and a
// replacement written beside the old file, flushed and renamed over it, so that a crash
// or a full disk leaves either the old text or the new one, whole.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

class PlayerFiles {
public:
    // A larger file is not read at all: the texts kept there are a few hundred bytes.
    static constexpr size_t maxBytes = 64 * 1024;

    // configHome/plasmoria/settings, configHome being XDG_CONFIG_HOME when it is an
    // absolute path (a relative or empty one is ignored, as the XDG conventions say),
    // else home/.config. Empty when home is not an absolute path either.
    static std::string settingsPath(const char* xdgConfigHome, const char* home);
    // dataHome/plasmoria/bests, dataHome being XDG_DATA_HOME as above, else
    // home/.local/share. Empty when there is neither.
    static std::string bestsPath(const char* xdgDataHome, const char* home);
    // dataHome/plasmoria/replays, the folder of the kept replays; empty as above.
    static std::string replaysFolder(const char* xdgDataHome, const char* home);

    // The file's text. nullopt when there is none: problem is then empty when the file
    // is missing, else one line naming the path and why (unreadable, not a regular
    // file, larger than maxBytes).
    // limit, when given, replaces maxBytes (a replay may be larger than a kept text).
    static std::optional<std::string> read(const std::string& path, std::string& problem, size_t limit = maxBytes);

    // Replaces the file's text: makes its folder when missing (with its parents, each
    // made 0700), writes text to a new temporary file beside it (mode 0644 less the
    // umask), syncs it and renames it over path. False, with one line in problem naming
    // the path and the system's reason, when any step fails; the temporary file is then
    // removed and the old file left as it was. beforeRename, when set, is called with the
    // temporary file's path once it is written and synced, just before the rename: a
    // test stops there.
    static bool replace(const std::string& path, const std::string& text, std::string& problem,
                        const std::function<void(const std::string& temporary)>& beforeRename = nullptr);
};
