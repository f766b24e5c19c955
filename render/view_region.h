// ViewRegion: where the view mask lets drawing show, in world units, so that drawing
// can leave out what the stencil would hide anyway. It only ever removes work whose
// every pixel the stencil (or a transparent texel) would discard: the picture on
// screen stays the same under any viewport, since everything here is in world units.
#pragma once

#include <cstdint>
#include <vector>


struct WorldRect {
    float left = 0, bottom = 0, right = 0, top = 0;  // world units
};

class ViewRegion {
public:
    // Which side of the mask the drawing in progress lands on; it follows the
    // stencil function the frame sets.
    enum class Part { Everything, Inside, Outside };

    // Learns the mask: width x height bytes, the first row at the bottom of the play
    // field (as in the stencil), odd values inside. The mask spans the whole field.
    void learnMask(const unsigned char* pixels, int width, int height);
    // Forgets it: every part may show everywhere (nothing is left out).
    void forgetMask();

    void setPart(Part part) { current = part; }
    Part part() const { return current; }

    // False only when the rectangle holds no pixel of the current part (a rectangle
    // beyond the field holds none: the camera shows exactly the field).
    bool mayShow(const WorldRect& rect) const;

private:
    bool known = false;
    Part current = Part::Everything;
    int width = 0;
    int height = 0;
    std::vector<uint32_t> insideCount;  // summed-area table of inside pixels, (w+1) x (h+1)

    uint32_t insideIn(int column0, int row0, int column1, int row1) const;  // half-open
};
