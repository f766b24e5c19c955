// Test support: writes small PNG files at test time, so tests need no binary fixtures.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// colorType and bitDepth as libpng names them (PNG_COLOR_TYPE_GRAY, ...); rows top first,
// packed as libpng expects for that type and depth. Returns false when the file cannot be written.
bool writePng(const std::string& path, int width, int height, int colorType, int bitDepth,
              const std::vector<uint8_t>& rows);

// A path for a scratch file under the test artifact folder.
std::string artifactPath(const std::string& name);
// The same, named for this process as well: for fixtures that several tests of one file
// write, since ctest runs those tests side by side and one must not read a picture
// while another rewrites it.
std::string processArtifactPath(const std::string& name);
