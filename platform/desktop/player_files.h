// PlayerFiles: where the desktop keeps the player's settings and best times, by the XDG
// base directory conventions, and how: a read that takes at most maxBytes, and a
// replacement written beside the old file, flushed and renamed over it, so that a crash
// or a full disk leaves either the old text or the new one, whole; a symlink there is
// written through to its target.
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
    // The folder those paths' folders are made under, and never made itself: the XDG
    // value when it is an absolute path, else home (whose .config or .local/share may be
    // made). Empty when home is not an absolute path either.
    static std::string baseFor(const char* xdgValue, const char* home);

    // The path past every symlink at the end of path, a relative one taken from its
    // link's folder: path itself when it is no link or nothing is there. False with ELOOP
    // in error after 40 links, or the reason a link cannot be read.
    static bool followLinks(const std::string& path, std::string& target, int& error);
    // The folder a file path names its file in ("/" for a file at the root).
    static std::string folderOf(const std::string& path);
    // dataHome/plasmoria/replays, the folder of the kept replays; empty as above.
    static std::string replaysFolder(const char* xdgDataHome, const char* home);

    // The file's text. nullopt when there is none: problem is then empty when the file
    // is missing, else one line naming the path and why (unreadable, not a regular
    // file, larger than maxBytes).
    // limit, when given, replaces maxBytes (a replay may be larger than a kept text).
    static std::optional<std::string> read(const std::string& path, std::string& problem, size_t limit = maxBytes);

    // Replaces the file's text: makes its folder when missing (with its parents below
    // base, each made 0700; base is never made), writes text to a new temporary file (TemporaryFile, mode 0600 less the
    // umask), syncs it and renames it over path. When path is a symlink, its target is
    // replaced that way in the target's own folder and the link stays. False, with one
    // line in problem naming the path and the system's reason, when any step fails; the
    // temporary file is then removed and the old file left as it was. beforeRename, when
    // set, is called with the temporary file's path once it is written and synced, just
    // before the rename: a test stops there.
    static bool replace(const std::string& base, const std::string& path, const std::string& text,
                        std::string& problem,
                        const std::function<void(const std::string& temporary)>& beforeRename = nullptr);

    // How long an update waits for another writer's lock before it gives up.
    static constexpr int lockWaitMs = 5000;
    // Replaces the file's text with change(the text there now), under an advisory lock
    // (flock) on ".<name>.lock" beside the file (beside its target, for a symlink) that
    // every update of it takes, held from the read to the rename: of two writers, the
    // second reads what the first wrote. The text now kept; nullopt, with one line in
    // problem, when the folder, the lock or the write fails (the text there unread, or
    // damaged, comes to change as nullopt). base and beforeRename as for replace.
    static std::optional<std::string> update(
        const std::string& base, const std::string& path, const std::function<std::string(const std::optional<std::string>&)>& change,
        std::string& problem, const std::function<void(const std::string& temporary)>& beforeRename = nullptr);
};
