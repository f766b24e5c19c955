// NewStreamConfirm: a new stream throws away what the player has bred, so once a child
// has counted it takes N twice within a few seconds; the first N only asks.
#pragma once

class NewStreamConfirm {
public:
    static constexpr double windowSeconds = 3.0;  // the second N must come within this

    double askedAt = -1.0;  // seconds on the frame clock of the N that asked; -1 = not asking

    // N pressed at nowSeconds: true when the stream is to be replaced now. Without
    // anything to lose, one N is enough.
    bool press(double nowSeconds, bool somethingToLose);
    // Whether the question is still open at nowSeconds ("Press N again ...").
    bool asking(double nowSeconds) const;
    void clear() { askedAt = -1.0; }
};
