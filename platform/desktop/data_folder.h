// DataFolder: finds the folder that holds the game's images/ and audio/ and makes it
// the working directory, so the game starts the same from any folder.
#pragma once

#include <string>
#include <vector>

class DataFolder {
public:
    // The files a folder must hold, as plain readable files, to count as the game's data:
    // a folder with empty or unrelated images/ and audio/ is someone else's.
    static constexpr const char* requiredFiles[] = {"images/titlescreen.png", "images/inner_mask.png",
                                                    "audio/backgroundmusic.mp3"};

    std::vector<std::string> searched;  // the folders looked at, in order, without repeats
    std::vector<std::string> lacking;   // what each of them lacks, as lacks() says; "" for found
    std::string found;                  // the first of them that holds the data; "" when none

    // Looks, in this order, in the working directory; beside the executable (a build
    // tree); at `fromBinDir` taken from the executable's folder (a relocated install,
    // e.g. ../share/plasmoria); and at `installedDir`, the path compiled in. An empty
    // executable (unknown) or installedDir leaves those places out.
    void search(const std::string& executable, const std::string& fromBinDir, const std::string& installedDir);

    // Makes `found` the working directory when it is not already. False when there is
    // no data folder or it cannot be entered, after one line on stderr that says why.
    bool enter() const;

    // True when `folder` holds every one of requiredFiles as a plain readable file.
    static bool holdsData(const std::string& folder) { return lacks(folder).empty(); }
    // What keeps `folder` from holding the data, for the one line when none does: "no such
    // folder", or each required file it lacks, "no images/titlescreen.png" or
    // "audio/backgroundmusic.mp3: not a regular file (a FIFO)", joined with ", "; "" when
    // it holds them all. Opening never waits, not even on a FIFO.
    static std::string lacks(const std::string& folder);

    // The running program's own file, from /proc/self/exe; "" when it cannot be read.
    static std::string runningExecutable();
};
