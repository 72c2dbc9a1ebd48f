#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>

#include "core/SharedConstants.h"

namespace {

// Usable before main: every constant is a compile-time value.
static_assert(std::string_view(kFileGameList) == "data/zibble_sky.xml");
static_assert(kBaseElementNames.front() == std::string_view("Human"));

TEST(SharedConstants, DecelerationIsTheLogarithmOfThreeHundredthsInSinglePrecision) {
    EXPECT_EQ(kScrollViewDeceleration, std::log(0.03f));
}

}  // namespace
