// GlassCase: the overlay over the whole field that shows the two target specimens.
#pragma once

class SpriteBatch;

class GlassCase {
public:
    void update(float dt);  // organelle motion of both specimens
    // Need a GL context and the sprite set; live in glass_case_draw.cpp. draw is the
    // plain drawing; drawInto puts the same into the batch.
    void draw() const;
    void drawInto(SpriteBatch& batch) const;
};
