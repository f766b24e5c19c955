// PageSaver: keeps a page of the lab notebook where the player keeps pictures: on the
// desktop a PNG file in the pictures folder (platform/desktop/page_saver.cpp), in a
// browser a download (platform/web/page_saver.cpp).
#pragma once

#include <cstdint>
#include <vector>

class PageSaver {
public:
    // Keeps the PNG file's bytes under a name with the local date and time. One line on
    // stdout names what was kept, or one line on stderr says why nothing was; nothing
    // else is touched either way. True when kept.
    static bool save(const std::vector<uint8_t>& png);
};
