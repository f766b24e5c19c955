// worldDigest: one number for the whole state of a stream, so that a replay can say
// whether playing it again gave the world it gave live, and where it stopped doing so.
#pragma once

#include <cstdint>

class World;

// FNV-1a over every field a step changes: the cells (organelles included), their count,
// the draws taken since the stream's seed was sown, the play clock, the counts bred,
// the targets and the finish.
uint64_t worldDigest(const World& world);
