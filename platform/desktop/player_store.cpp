// PlayerStore on the desktop: the settings in $XDG_CONFIG_HOME/plasmoria/settings, the
// best times in $XDG_DATA_HOME/plasmoria/bests, through PlayerFiles.
#include "platform/player_store.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "platform/desktop/player_files.h"
#include "render/say_line.h"

namespace {

// Both variables are read afresh on each call. An empty path means that neither gives an absolute
// folder, so callers test for it before they touch a file.
std::string pathOf(PlayerStore::Kind kind) {
    if (kind == PlayerStore::Kind::Settings) {
        return PlayerFiles::settingsPath(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
    }
    return PlayerFiles::bestsPath(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

// The folder that must be there for the file's folders to be made in.
std::string baseOf(PlayerStore::Kind kind) {
    // The same variable as in pathOf must be picked here. The path has to lie under this base, or
    // the folders between the two could not be made.
    const char* xdg = std::getenv(kind == PlayerStore::Kind::Settings ? "XDG_CONFIG_HOME" : "XDG_DATA_HOME");
    return PlayerFiles::baseFor(xdg, std::getenv("HOME"));
}

// Plural, because it starts sentences such as "the settings were not read: ...".
const char* nameOf(PlayerStore::Kind kind) {
    return kind == PlayerStore::Kind::Settings ? "the settings" : "the best times";
}

const char* noFolder(PlayerStore::Kind kind) {
    return kind == PlayerStore::Kind::Settings ? "no folder for them (neither XDG_CONFIG_HOME nor HOME is an absolute path)"
                                               : "no folder for them (neither XDG_DATA_HOME nor HOME is an absolute path)";
}

}  // namespace

// Nullopt covers both a file that is not there and one that could not be read. Only the second, or
// having no folder at all, is said on a line.
std::optional<std::string> PlayerStore::load(Kind kind) {
    const std::string path = pathOf(kind);
    if (path.empty()) {
        sayLine("%s were not read: %s", nameOf(kind), noFolder(kind));
        return std::nullopt;
    }
    std::string problem;
    std::optional<std::string> text = PlayerFiles::read(path, problem);
    // No text and no problem together mean that the file does not exist, which passes silently.
    if (!problem.empty()) sayLine("%s were not read: %s", nameOf(kind), problem.c_str());
    return text;
}

bool PlayerStore::save(Kind kind, const std::string& text) {
    const std::string path = pathOf(kind);
    if (path.empty()) {
        sayLine("%s were not kept: %s", nameOf(kind), noFolder(kind));
        return false;
    }
    std::string problem;
    if (!PlayerFiles::replace(baseOf(kind), path, text, problem)) {
        sayLine("%s were not kept: %s", nameOf(kind), problem.c_str());
        return false;
    }
    return true;
}

// On failure the full problem goes to sayLine and a short form of it to reason, for the caller to
// show. On success reason is left as it was, so look at the result first.
std::optional<std::string> PlayerStore::update(Kind kind, const Merge& merge, std::string& reason) {
    const std::string path = pathOf(kind);
    if (path.empty()) {
        sayLine("%s were not kept: %s", nameOf(kind), noFolder(kind));
        reason = "no folder for them";
        return std::nullopt;
    }
    std::string problem;
    std::optional<std::string> kept = PlayerFiles::update(baseOf(kind), path, merge, problem);
    if (!kept) {
        sayLine("%s were not kept: %s", nameOf(kind), problem.c_str());
        // Every problem ends in the system's reason after the last ": "; the banner has room for it alone.
        const size_t colon = problem.rfind(": ");
        // The + 2 steps over the colon and the space: "cannot write /a/b: Permission denied"
        // leaves "Permission denied". A problem without ": " is taken whole.
        reason = colon == std::string::npos ? problem : problem.substr(colon + 2);
        // tolower is undefined for a negative char, hence the cast to unsigned char first. The
        // empty test keeps reason[0] from being written when nothing follows the last ": ".
        if (!reason.empty()) reason[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(reason[0])));
    }
    return kept;
}
