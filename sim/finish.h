// Finish: the moment the player has bred a child close to each target, shown beside
// the rules as a banner with the play time, a chime of its own and both slots marked
// done. Reads the counts and the play clock only; play goes on after it.
#pragma once

#include <cstdint>
#include <string>

class Finish {
public:
    static constexpr float bannerSeconds = 5.0f;  // how long the banner stays over the field

    double finishedAt = -1.0;  // seconds of play when both were first bred; -1 = not yet
    float bannerAge = -1.0f;   // seconds the banner has shown, 0 .. bannerSeconds; -1 = not showing
    bool chimeDue = false;     // the finish happened and its chime has not rung yet

    bool done() const { return finishedAt >= 0.0; }
    bool bannerShowing() const { return bannerAge >= 0.0f; }

    // After a counted birth: the first time both counts are above zero is the finish.
    void check(const int32_t bred[2], double playSeconds);
    // Ages the banner by dt seconds and takes it away after its time.
    void update(float dt);
    // True once, for the finish's chime.
    bool takeChime();

    // "M:SS" of whole seconds, minutes unbounded: 65.9 s is "1:05".
    static std::string formatPlayTime(double seconds);
    // "Both species bred in M:SS"; empty before the finish.
    std::string bannerText() const;
};
