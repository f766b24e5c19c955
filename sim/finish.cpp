// Finish: when it happens, the banner's time and text.
#include "sim/finish.h"

#include <cmath>
#include <cstdio>

void Finish::check(const int32_t bred[2], double playSeconds) {
    if (done() || bred[0] == 0 || bred[1] == 0) return;
    finishedAt = playSeconds;
    bannerAge = 0.0f;
    chimeDue = true;
}

void Finish::update(float dt) {
    if (!bannerShowing()) return;
    bannerAge += dt;
    if (bannerAge >= bannerSeconds) bannerAge = -1.0f;
}

bool Finish::takeChime() {
    const bool due = chimeDue;
    chimeDue = false;
    return due;
}

std::string Finish::formatPlayTime(double seconds) {
    // Whole seconds gone by, as a stopwatch shows them; nothing below zero.
    const long long whole = seconds > 0.0 ? static_cast<long long>(std::floor(seconds)) : 0;
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld", whole / 60, whole % 60);
    return text;
}

std::string Finish::bannerText() const {
    return done() ? "Both species bred in " + formatPlayTime(finishedAt) : std::string();
}
