// TemporaryFile: the temporary files the game writes a kept file into before it is
// renamed into place (settings, best times, notebook pages), and the start's sweep of
// the ones a writer left when it died. Each is named ".<stem>.<pid>-<16 hex digits>.tmp"
// beside the file it becomes, the digits from the system's random source, so that no
// other process can guess the name ahead; it is made with O_CREAT|O_EXCL|O_NOFOLLOW, so
// that nothing planted at the name (a file, a symlink) is opened or written through.
#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

class TemporaryFile {
public:
    // A writer that left its file this long ago is gone, whatever its process id says now.
    static constexpr std::time_t leftoverSeconds = 60 * 60;

    // 64 random bits into its argument; false when there are none to be had.
    using RandomSource = std::function<bool(uint64_t&)>;

    // A new, empty file in folder for the kept file named stem, open for writing only, with
    // mode (less the umask). Its descriptor, and its path in `path`; -1 with the reason in
    // error when it cannot be made (EEXIST only after many names were all taken). The
    // names' bits come from the system (getrandom), or from random when a test gives one.
    static int create(const std::string& folder, const std::string& stem, unsigned mode, std::string& path,
                      int& error, const RandomSource& random = nullptr);
    // The name create gives for stem, a process id and 64 random bits.
    static std::string name(const std::string& stem, long pid, uint64_t random);
    // Whether fileName is a name create gives for stem; pid is then the process id in it.
    static bool parse(const std::string& fileName, const std::string& stem, long& pid);

    // Removes from folder the temporary files for any of stems whose process is gone or
    // which are older than leftoverSeconds at `now`: regular files of this user only,
    // nothing else (a symlink or folder at such a name, another name, another user's
    // file). The names of those removed; a missing folder is none, and is not made.
    static std::vector<std::string> removeLeftovers(const std::string& folder, const std::vector<std::string>& stems,
                                                    std::time_t now);
};
