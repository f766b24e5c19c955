// PictureFolder: where the desktop keeps the notebook's pages and under which names:
// $XDG_PICTURES_DIR/Plasmoria/, else the pictures folder named in user-dirs.dirs, else
// ~/Pictures/Plasmoria/, each file plasmoria-notebook-YYYY-MM-DD-HH-MM-SS.png, written
// to a temporary file beside it and renamed.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

class PictureFolder {
public:
    // The folder from what the environment says: XDG_PICTURES_DIR when it is an absolute
    // path; else XDG_PICTURES_DIR in userDirs (the text of $XDG_CONFIG_HOME/user-dirs.dirs,
    // empty when there is none); else home/Pictures. Plasmoria/ under it. Empty when
    // there is no absolute home either.
    static std::string choose(const char* picturesEnv, const std::string& userDirs, const char* home);
    // The folder choose's folder is made under, never made itself: the pictures folder
    // the environment or userDirs names, else home (whose Pictures may be made). Empty
    // when choose's is.
    static std::string baseOf(const char* picturesEnv, const std::string& userDirs, const char* home);
    // choose with this process's environment: XDG_PICTURES_DIR, HOME, and the
    // user-dirs.dirs in XDG_CONFIG_HOME (when absolute) or ~/.config; base is set to baseOf's.
    static std::string fromEnvironment(std::string& base);
    // The pictures folder in a user-dirs.dirs text (lines XDG_NAME_DIR="$HOME/..." or an
    // absolute path); empty when it names none usable.
    static std::string fromUserDirs(const std::string& text, const std::string& home);
    // plasmoria-notebook-2026-12-17-18-05-03.png for that local time; a second page in
    // the same second gets -2, -3, ... before .png (attempt 1 has none).
    static std::string fileName(const std::tm& when, int attempt);

    // Writes bytes as a new file in folder (made with its parents below base when
    // missing; base is never made) named by
    // fileName for `when`, never over an existing one: a temporary file first
    // (TemporaryFile, mode 0644 less the umask), then a link to the page's name. Sets `path` to the file written, or `problem` to one line on what failed,
    // leaving no temporary file behind.
    static bool write(const std::string& base, const std::string& folder, const std::tm& when,
                      const std::vector<uint8_t>& bytes, std::string& path, std::string& problem);
};
