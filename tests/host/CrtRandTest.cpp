/*
 * Pins the random numbers: seed 1 must give a fixed sequence, and two generators with equal seeds
 * must stay in step, within 0 to kRandMax.
 */
#include "platform/host/CrtRand.h"

#include <gtest/gtest.h>

TEST(CrtRand, SeedOneGivesTheRunTimeSequence) {
    host::crtSrand(1);
    EXPECT_EQ(host::crtRand(), 41);
    EXPECT_EQ(host::crtRand(), 18467);
    EXPECT_EQ(host::crtRand(), 6334);
    EXPECT_EQ(host::crtRand(), 26500);
}

TEST(CrtRand, ReseedingRepeatsAndValuesStayIn15Bits) {
    host::CrtRandom a(12345), b(12345);
    for (int i = 0; i < 10000; ++i) {
        int v = a.next();
        ASSERT_EQ(v, b.next());
        ASSERT_GE(v, 0);
        ASSERT_LE(v, host::kRandMax);
    }
}
