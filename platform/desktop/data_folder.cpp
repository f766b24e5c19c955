// DataFolder: the search for images/ and audio/ and the change of working directory.
#include "platform/desktop/data_folder.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "render/say_line.h"
#include "render/data_file.h"

namespace fs = std::filesystem;

namespace {

// Finds the game's data by trying a short list of folders, and then moves the process there.
// search records each folder with what it lacks and keeps the first complete one; enter acts on
// that record, so search must run before it. The filesystem calls take an error_code and so report
// failure without throwing; an unreadable working directory becomes ".", which keeps the first
// place filled.
std::string workingDirectory() {
    std::error_code error;
    const fs::path here = fs::current_path(error);
    return error ? std::string(".") : here.string();
}

}  // namespace

// A missing folder and a path that is something else get separate reasons, and the files are tried
// only in a real folder.
std::string DataFolder::lacks(const std::string& folder) {
    std::error_code error;
    if (!fs::is_directory(folder, error)) return fs::exists(folder, error) ? "not a folder" : "no such folder";
    std::string lack;
    for (const char* name : requiredFiles) {
        // Opened as the game will open it: a plain file that can be read.
        const DataFile file((fs::path(folder) / name).c_str());
        if (file.ok()) continue;
        if (!lack.empty()) lack += ", ";
        lack += file.missing() ? "no " + std::string(name) : std::string(name) + ": " + file.reason();
    }
    return lack;
}

std::string DataFolder::runningExecutable() {
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    return error ? std::string() : self.string();
}

// The working directory goes in first, and enter relies on that. With the executable
// /opt/g/bin/plasmoria and "../share/plasmoria", the next places are /opt/g/bin and
// /opt/g/share/plasmoria.
void DataFolder::search(const std::string& executable, const std::string& fromBinDir,
                        const std::string& installedDir) {
    std::vector<std::string> places = {workingDirectory()};
    if (!executable.empty()) {
        const fs::path binDir = fs::path(executable).parent_path();
        places.push_back(binDir.lexically_normal().string());
        if (!fromBinDir.empty()) places.push_back((binDir / fromBinDir).lexically_normal().string());
    }
    if (!installedDir.empty()) places.push_back(fs::path(installedDir).lexically_normal().string());

    searched.clear();
    lacking.clear();
    found.clear();
    for (std::string place : places) {
        // "a/b/" and "a/b" are one place.
        if (place.size() > 1 && place.back() == '/') place.pop_back();
        if (std::find(searched.begin(), searched.end(), place) != searched.end()) continue;
        searched.push_back(place);
        // Pushed together with searched, so one index serves both. Places after the found one are
        // listed but not examined, and their "" says nothing about them.
        lacking.push_back(found.empty() ? lacks(place) : "");
        if (found.empty() && lacking.back().empty()) found = place;
    }
}

bool DataFolder::enter() const {
    if (found.empty()) {
        std::string where;
        for (size_t i = 0; i < searched.size(); ++i) {
            // Three places read "A (...), B (...) or C (...)": the last one gets " or ", those
            // between a comma.
            if (i > 0) where += i + 1 == searched.size() ? " or " : ", ";
            where += searched[i] + " (" + (i < lacking.size() ? lacking[i] : "not looked at") + ")";
        }
        sayLine("no folder holds the game's data: %s", where.c_str());
        return false;
    }
    // A non-empty found came from searched, so front() exists here.
    if (found == searched.front()) return true;  // the working directory already
    if (chdir(found.c_str()) != 0) {
        sayLine("cannot enter the data folder %s: %s", found.c_str(), std::strerror(errno));
        return false;
    }
    return true;
}
