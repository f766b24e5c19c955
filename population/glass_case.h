// GlassCase: the overlay over the whole field that shows the two target specimens.
#pragma once

class GlassCase {
public:
    void update(float dt);  // organelle motion of both specimens
    // Needs a GL context and the sprite set; lives in glass_case_draw.cpp.
    void draw() const;
};
