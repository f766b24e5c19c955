// StreamWatch: whether the stream can still be played. Breeding thins it (a parent fades
// after its second child, and the dead are not replaced) and, left alone, it can fill to
// the population's ceiling, where breeding stops: either way the game can no longer be
// won, and the watch says which. Before that, a lens that has long held only a few
// cells is thin: playable, but slow going, and the watch says so, offering a new stream
// without forcing one. It reads the population and changes nothing.
#pragma once

class Population;

class StreamWatch {
public:
    enum class State { Flowing = 0, Dry = 1, Full = 2 };  // as the diagnostics number them
    // The lens must hold fewer than two living cells this long before the stream counts as dry.
    static constexpr float drySeconds = 5.0f;
    // Fewer living cells than this in the lens, for thinSeconds of play, make the stream thin.
    static constexpr int thinCells = 4;
    static constexpr float thinSeconds = 60.0f;

    State state = State::Flowing;
    float sparseFor = 0.0f;  // seconds of play the lens has held fewer than two living cells
    float thinFor = 0.0f;    // seconds of play the lens has held fewer than thinCells living cells

    // After a play frame of dt seconds.
    void update(float dt, const Population& population);
    bool stuck() const { return state != State::Flowing; }
    // Still playable, but with few cells for long: a new stream is offered.
    bool thin() const { return state == State::Flowing && thinFor >= thinSeconds; }

    // Living cells whose middle lies inside the lens.
    static int cellsInLens(const Population& population);
};
