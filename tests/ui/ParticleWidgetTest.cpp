/*
 * Runs ParticleWidget on small effect files written to a temporary directory, with drawing
 * recorded instead of shown. Each test steps time by hand in milliseconds, so births, deaths and
 * the delete mark fall on known updates. Most checks look through getSystem at the first emitter
 * and its particles, which exist once loadResources has read the file. The scaler, the random
 * generators and the particle cache are shared state, so the fixture resets or seeds them around
 * each test.
 */
#include "ui/ParticleWidget.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cmath>
#include <fstream>
#include <memory>

#include "TempDir.h"
#include "kit/RecordingGraphics.h"
#include "platform/host/CrtRand.h"
#include "render/ParticleBatchedAPI.h"
#include "render/ParticleSystem.h"
#include "render/ScreenScaler.h"

namespace {

// Plain squares that live `life` seconds, one per burst every 0.02 s, going nowhere.
std::string effect(float life) {
    // Six decimals are written, so 0.1f becomes 0.100000. The same text serves as minimum and
    // maximum, which leaves no random spread in the lifetime.
    const std::string l = std::to_string(life);
    return "<Effect><ParticleEmitter>"
           "<GeneralSettings maxParticles=\"100\" timeForGenerate=\"0.02\" numGenerateParticle=\"1\" minLifeTime=\"" +
           l + "\" maxLifeTime=\"" + l +
           "\"/><VisualParams partType=\"0\" startSize0=\"4\" startSize1=\"4\" endSize=\"4\" color1A=\"1\" color2A=\"1\" "
           "color3A=\"1\" dtColor=\"0.5\" dtAlpha=\"0.5\"/><MovingAandDynamic/><GravityAndPhisic/>"
           "</ParticleEmitter></Effect>";
}

class ParticleWidgetTest : public ::testing::Test {
protected:
    ParticleWidgetTest() : m_scoped(&graphics) {}
    void SetUp() override {
        ScreenScaler::resetInstance();
        // Fixed seeds make the random part of each effect the same on every run.
        host::crtSrand(1);
        host::decorationSrand(1);
    }
    void TearDown() override {
        clearParticleCache();
        ScreenScaler::resetInstance();
    }
    std::string write(const std::string& name, const std::string& text) {
        const std::string path = dir.file(name);
        // The temporary stream closes at the end of this statement, so the file is complete before
        // a widget reads it.
        std::ofstream(path) << text;
        return path;
    }
    std::unique_ptr<ParticleWidget> widgetFor(const std::string& path) {
        auto w = std::make_unique<ParticleWidget>();
        w->file = path;
        w->loadResources(false);
        return w;
    }
    zs::test::TempDir dir;
    RecordingGraphics graphics;

private:
    // Declared after graphics, so it is destroyed first and never refers to a recorder that is
    // already gone.
    ScopedGraphics m_scoped;
};

TEST_F(ParticleWidgetTest, ALifetimeStopsTheEffectAndTheWidgetGoesWithItsLastParticle) {
    auto w = widgetFor(write("short.ps", effect(0.1f)));
    ASSERT_TRUE(w->getSystem());
    // Both are in milliseconds; timeLeft is the one that counts down, so it has to be set along
    // with lifetime.
    w->lifetime = w->timeLeft = 100;
    w->setVisible(false);
    for (int i = 0; i < 5; ++i) w->update(40);  // hidden time does not count
    EXPECT_EQ(w->timeLeft, 100);
    w->setVisible(true);
    // Two visible updates use up 80 of the 100 ms, so the emitter is still active; the third
    // passes the limit.
    w->update(40);
    w->update(40);
    EXPECT_TRUE(w->getSystem()->emitters[0]->active);
    w->update(40);  // 120 ms visible
    EXPECT_FALSE(w->getSystem()->emitters[0]->active);
    // Stopping ends only the births. Particles already out live on, and the widget waits for them
    // before it is marked for deletion.
    EXPECT_FALSE(w->getSystem()->emitters[0]->particles.empty());
    EXPECT_FALSE(w->isMarkedForDelete());
    // Another 120 ms outlasts the 100 ms life of the youngest particle.
    for (int i = 0; i < 3; ++i) w->update(40);
    EXPECT_TRUE(w->getSystem()->emitters[0]->particles.empty());
    EXPECT_TRUE(w->isMarkedForDelete());

    // without a lifetime it runs until removed
    auto endless = widgetFor(write("endless.ps", effect(0.1f)));
    // Two seconds, twenty times the life of a particle, without the emitter stopping.
    for (int i = 0; i < 50; ++i) endless->update(40);
    EXPECT_TRUE(endless->getSystem()->emitters[0]->active);
    EXPECT_FALSE(endless->isMarkedForDelete());
}

TEST_F(ParticleWidgetTest, AFileThatDoesNotLoadLeavesAWidgetThatNeverEnds) {
    auto w = widgetFor(dir.file("absent.ps"));
    w->lifetime = w->timeLeft = 10;
    // 200 ms is far beyond the lifetime of 10, yet a widget without a system is not marked for
    // deletion, and drawing it must cope with the null system.
    for (int i = 0; i < 5; ++i) w->update(40);
    w->drawSelf();
    EXPECT_EQ(w->getSystem(), nullptr);
    EXPECT_FALSE(w->isMarkedForDelete());
}

TEST_F(ParticleWidgetTest, GlobalParticlesStayWhereTheyWereBornWhileLocalOnesMoveWithTheWidget) {
    const std::string path = write("still.ps", effect(5));
    for (bool local : {true, false}) {
        Widget parent;
        auto* w = new ParticleWidget;
        TiXmlElement element("Particles");
        element.SetAttribute("file", "still.ps");
        element.SetAttribute("localpos", local ? "1" : "0");
        // Only the path of layout.xml matters, as no such file is written: the effect's name is
        // resolved against its directory.
        w->loadFromXml(dir.file("layout.xml"), &element);
        EXPECT_EQ(w->file, path);
        w->loadResources(false);
        ASSERT_TRUE(w->getSystem());
        parent.addChild(w, 0, false);
        w->setPosition(100, 50);
        // One update of 20 ms matches timeForGenerate, so each update here gives birth to one
        // particle.
        w->update(20);
        ParticleEmitter& e = *w->getSystem()->emitters[0];
        ASSERT_EQ(e.particles.size(), 1u);
        const float bornX = e.particles.front().x;
        // The move comes between two births, so the front particle belongs to the old place and
        // the back one to the new.
        w->setPosition(300, 50);
        w->update(20);
        ASSERT_EQ(e.particles.size(), 2u);
        // where each particle lands: its own place plus the emitter's origin
        float ox, oy;
        e.origin(ox, oy);
        if (local) {
            EXPECT_EQ(e.posType, 0);
            EXPECT_NEAR(e.particles.front().x, bornX, 1e-4f);  // carried by the widget's own transform
        } else {
            EXPECT_EQ(e.posType, 1);
            // The first particle still lands near 100, where it was born, although the widget is
            // now at 300; only the second one starts there.
            EXPECT_NEAR(e.particles.front().x + ox, bornX, 1e-4f);
            EXPECT_NEAR(bornX, 100, 3);
            EXPECT_NEAR(e.particles.back().x + ox, 300, 3);
        }
        // The test deletes the widget itself, so it is first taken out of the parent, which would
        // otherwise keep a dangling child.
        parent.removeChild(w);
        delete w;
    }
}

TEST_F(ParticleWidgetTest, ShowingClearsTheParticlesOnScreen) {
    auto w = widgetFor(write("clear.ps", effect(5)));
    // These particles live five seconds, so after 60 ms only the clearing can empty the list.
    for (int i = 0; i < 3; ++i) w->update(20);
    ASSERT_FALSE(w->getSystem()->emitters[0]->particles.empty());
    w->setVisible(true);  // already visible: cleared all the same
    EXPECT_TRUE(w->getSystem()->emitters[0]->particles.empty());
}

TEST_F(ParticleWidgetTest, TheLayoutSetsPivotAndATenUnitFrame) {
    ParticleWidget w;
    TiXmlElement element("Particles");
    element.SetAttribute("x", "40");
    element.SetAttribute("y", "30");
    element.SetAttribute("center_x", "2.5");
    element.SetAttribute("center_y", "-1");
    w.loadFromXml(dir.file("sub/layout.xml"), &element);
    EXPECT_EQ(w.getTransform().pivot().x, 2.5f);
    EXPECT_EQ(w.getTransform().pivot().y, -1.0f);
    // The element gives no size, so the 10 x 10 frame is the widget's default.
    EXPECT_EQ(w.getRect().width, 10);
    EXPECT_EQ(w.getRect().height, 10);
    // Without a localpos attribute particles are local, and without a file attribute the path
    // stays empty instead of becoming the layout's directory.
    EXPECT_TRUE(w.isLocalPos());
    EXPECT_TRUE(w.file.empty());
}

TEST_F(ParticleWidgetTest, GlobalParticlesAreDrawnAtTheirBirthPlaceWhateverTheWidgetsTransform) {
    ScreenScaler::instance().setScaleFactor(2);
    Widget parent;
    auto* w = new ParticleWidget;
    TiXmlElement element("Particles");
    element.SetAttribute("file", "still.ps");
    element.SetAttribute("localpos", "0");
    write("still.ps", effect(5));
    w->loadFromXml(dir.file("layout.xml"), &element);
    w->loadResources(false);
    parent.addChild(w, 0, false);
    // Parent and widget offsets add up at birth: 10 + 100 = 110 across and 20 + 50 = 70 down.
    parent.setPosition(10, 20);
    w->setPosition(100, 50);
    w->update(20);
    const Particle& p = w->getSystem()->emitters[0]->particles.front();
    const float bornX = p.x, bornY = p.y;
    parent.draw();
    const auto squares = graphics.callsOf(GraphicsCall::Polygon);
    ASSERT_FALSE(squares.empty());
    // the square's centre in window pixels: the birth place times the scale factor
    float cx = 0, cy = 0;
    for (const ofPoint& q : squares.back().points) {
        // The recorded points are in the coordinates of the call, so its matrix has to be applied
        // before averaging the corners.
        const ofPoint t = squares.back().matrix.transform(q);
        cx += t.x / static_cast<float>(squares.back().points.size());
        cy += t.y / static_cast<float>(squares.back().points.size());
    }
    // A birth near 110 should be drawn near 220. If the widget's transform were applied again, the
    // square would land well outside the tolerance of 3.
    EXPECT_NEAR(cx, std::round(bornX) * 2, 3);
    EXPECT_NEAR(cy, std::round(bornY) * 2, 3);
    EXPECT_NEAR(bornX, 110, 3);
    parent.removeChild(w);
    delete w;
}

}  // namespace
