#pragma once
// A fixture for the standard widgets: the widget fixture's device and host, a recording backend,
// an image manager over a temporary data folder with pictures written on demand, the standard
// widget classes, the buttons' effect files (a short wait each), and a headless application that
// records sounds.

#include <memory>
#include <string>

#include "HeadlessApplication.h"
#include "HostFace.h"
#include "TempDir.h"
#include "WidgetTestSupport.h"
#include "Spine/SkeletonWidget/SkeletonWidget.h"
#include "anim/EffectorClasses.h"
#include "kit/RecordingGraphics.h"
#include "render/ImageManager.h"
#include "render/ScreenScaler.h"
#include "render/TestImages.h"
#include "ui/BasicWidgetClasses.h"

namespace zs::test {

class BasicWidgetFixture : public WidgetFixture {
protected:
    BasicWidgetFixture() {
        lendTo(app, host);
        registerBasicWidgetClasses();
        registerEffectorClasses();
        registerAnimationWidgetClasses();
        registerSkeletonWidgetClass();
        images = std::make_unique<ImageManager>();
        images->setDataPath(dir.file("data"));
        images->setResolution(0, {"1024x768", 1.0f});
        m_images = std::make_unique<Installed<ImageManager>::Scope>(images.get());
        addLayout("interface/button_down_effect.xml", R"(<AnimController autoPlay="0"><EfxWait duration="0.1"/></AnimController>)");
        addLayout("interface/button_up_effect.xml", R"(<AnimController autoPlay="0"><EfxWait duration="0.1"/></AnimController>)");
    }
    ~BasicWidgetFixture() override {
        host.setFace(nullptr);
        m_images.reset();
        images.reset();
        ScreenScaler::resetInstance();
    }

    // A picture of w x h pixels (one colour, 0xRRGGBBAA) under the name in the resolution folder.
    void picture(const std::string& name, int w, int h, unsigned rgba = 0xffffffffu) {
        ASSERT_TRUE(writeSolidPng(dir.file("data/resolution/1024x768/" + name), w, h, rgba));
    }
    // The texture draws recorded since the last clear.
    std::vector<GraphicsCall> draws() const { return graphics.callsOf(GraphicsCall::Texture); }

    RecordingGraphics graphics;
    ScopedGraphics scopedGraphics{&graphics};
    TempDir dir;
    HeadlessApplication app;
    std::unique_ptr<ImageManager> images;

private:
    std::unique_ptr<Installed<ImageManager>::Scope> m_images;
};

}  // namespace zs::test
