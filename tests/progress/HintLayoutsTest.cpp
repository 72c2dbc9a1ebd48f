// The layout indexes of both aspect folders name the hint screens under their classes, and the
// application's class table makes them from the shipped files.
#include <gtest/gtest.h>

#include "HintTestSupport.h"
#include "progress/LayoutHint1.h"
#include "ui/LayoutManager.h"

namespace {

using namespace zs::test;

class ShippedHintLayouts : public HintFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(ShippedHintLayouts, TheIndexNamesHint1WithItsClassAndFile) {
    host.aspect = GetParam();
    LayoutManager layouts{&host};
    layouts.loadIndex("layouts.xml");
    const auto* hint1 = layouts.findDescriptor("Hint1");
    ASSERT_NE(hint1, nullptr);
    Layout* screen = layouts.acquireLayout("Hint1");
    ASSERT_NE(dynamic_cast<LayoutHint1*>(screen), nullptr);
    screen->willAppear();  // the file loads as the screen first appears
    EXPECT_NE(screen->findChild("whatif", true), nullptr);
    EXPECT_NE(screen->findChild("result", true), nullptr);
    EXPECT_NE(layouts.findDescriptor("Shop"), nullptr) << "the shop the hint entries open";
    screen->willDisappear();
    screen->didDisappear();
    layouts.releaseLayout("Hint1");
}

INSTANTIATE_TEST_SUITE_P(BothAspects, ShippedHintLayouts, ::testing::Values("1366x768", "1024x768"));

}  // namespace
