#include "progress/GlowTutorial.h"

#include <gtest/gtest.h>

#include "HeadlessApplication.h"
#include "MemoryDevice.h"
#include "core/ConfigKeys.h"
#include "game/Pentagram.h"

TEST(GlowTutorial, EveryEmptyingOfThePentagramIsCounted) {
    zs::test::MemoryDevice device;
    device.gameType = Pentagram::kLightGameType;
    zs::test::ScopedDevice scoped(&device);
    zs::test::HeadlessApplication app;
    GlowTutorialHooks hooks;
    for (int i = 0; i < 2; ++i) {
        app.config().setUInt(cfg::kInitgameParamsLightPower, 10);
        Pentagram::setPower(0);
    }
    EXPECT_EQ(app.config().getUInt(cfg::kGlowEndCount), 2u);
}
