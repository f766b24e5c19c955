// The glass case keeps the specimens' organelles moving and nothing else.
#include "sim/glass_case.h"

#include <gtest/gtest.h>

#include "sim/random_draws.h"
#include "support/random_control.h"

namespace {

// Holds a case with one specimen that has no organelles and one that has three, so a single update
// covers both the empty and the filled lists.
class GlassCaseUpdate : public ::testing::Test {
protected:
    void SetUp() override {
        // Seeding comes before the cells are made, because their wander points and organelles are
        // drawn from the shared sequence.
        seedRandomForTesting(11);
        glassCase.specimenA = std::make_unique<Cell>();  // a species without organelles
        glassCase.specimenB = std::make_unique<Cell>();
        glassCase.specimenB->addOrganelles(3);
        for (Cell* specimen : {glassCase.specimenA.get(), glassCase.specimenB.get()}) {
            specimen->x = 40.0f;
            specimen->y = specimen == glassCase.specimenA.get() ? 60.0f : 15.0f;
            specimen->scale = 1.2f;
        }
    }
    GlassCase glassCase;
    // These refer to the case's own pointers, so they must be declared after glassCase. They are
    // bound while the pointers are still empty and see the cells once SetUp has made them.
    std::unique_ptr<Cell>& specimenA = glassCase.specimenA;
    std::unique_ptr<Cell>& specimenB = glassCase.specimenB;
};

TEST_F(GlassCaseUpdate, OnlyTheOrganellesMove) {
    // Full copies are needed because update changes the specimens in place.
    const Cell a = *specimenA;
    const Cell b = *specimenB;
    // Thirty steps of 0.1 add up to 3 seconds.
    for (int frame = 0; frame < 30; ++frame) glassCase.update(0.1f);

    for (const auto& [before, after] : {std::pair{&a, specimenA.get()}, std::pair{&b, specimenB.get()}}) {
        EXPECT_EQ(after->x, before->x);
        EXPECT_EQ(after->y, before->y);
        EXPECT_EQ(after->heading, before->heading);
        EXPECT_EQ(after->scale, 1.2f);
        EXPECT_EQ(after->wanderX, before->wanderX);
        EXPECT_EQ(after->partnerIndex, -1.0f);
        EXPECT_FALSE(after->dying);
        EXPECT_EQ(after->organelleCount(), before->organelleCount());
    }
    EXPECT_EQ(specimenA->organelleCount(), 0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NE(specimenB->organelleAngles[i], b.organelleAngles[i]) << "organelle " << i;
        EXPECT_NE(specimenB->organelleOffsets[i].x, b.organelleOffsets[i].x) << "organelle " << i;
    }
}

}  // namespace
