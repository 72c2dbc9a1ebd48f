/*
 * Checks number and text conversions and the random functions, whose sequence is fixed by the
 * seed.
 */
#include "kit/ofUtils.h"

#include <gtest/gtest.h>

#include "platform/host/CrtRand.h"

TEST(ofUtils, ConversionsReadLeadingNumbers) {
    EXPECT_EQ(ofToString(12), "12");
    EXPECT_EQ(ofToString(1.5, 3), "1.500");
    EXPECT_EQ(ofToInt("42abc"), 42);
    EXPECT_EQ(ofToInt("x"), 0);
    EXPECT_FLOAT_EQ(ofToFloat("2.25 m"), 2.25f);
}

TEST(ofUtils, RandomUsesTheRunTimeSequence) {
    ofSeedRandom(1);
    // Seed 1 yields 41 and then 18467. A range of 32768 leaves these raw numbers unscaled, so they
    // can be compared directly.
    EXPECT_FLOAT_EQ(ofRandom(32768.0f), 41.0f);
    EXPECT_FLOAT_EQ(ofRandom(10.0f, 10.0f + 32768.0f), 10.0f + 18467.0f);
    for (int i = 0; i < 1000; ++i) {
        float v = ofRandomuf();
        ASSERT_GE(v, 0.0f);
        ASSERT_LT(v, 1.0f);
    }
}
