// WindowIcon: the _NET_WM_ICON value of a picture, at the sizes desktops show a window's
// icon in (task bars, window switchers), scaled down from the one picture the game reads.
#pragma once

#include <cstdint>
#include <vector>

class WindowIcon {
public:
    // The sides, in pixels, of the images the property holds, smallest first.
    static constexpr uint32_t sides[] = {16, 32, 48, 64};

    // The property of an RGBA picture (8 bits a sample, first row at the top): one image
    // for every side the picture reaches, its longer side scaled to that side; the picture
    // as it is when it is smaller than the smallest side. Never larger than the four
    // images, so it always fits one X request, whatever the picture's size.
    static std::vector<unsigned long> property(const unsigned char* rgba, uint32_t width, uint32_t height);

    // Appends one image: width, height, then one 0xAARRGGBB pixel a row at a time from the
    // top. Xlib takes 32-bit properties as longs, so each entry is a long.
    static void appendImage(std::vector<unsigned long>& value, const unsigned char* rgba, uint32_t width,
                            uint32_t height);

    // The picture scaled down to toWidth x toHeight (each at most the picture's own): each
    // pixel is the mean of the area it covers, colours weighted by their alpha so that
    // clear pixels lend no colour to the edge.
    static std::vector<unsigned char> scaledDown(const unsigned char* rgba, uint32_t width, uint32_t height,
                                                 uint32_t toWidth, uint32_t toHeight);
};
