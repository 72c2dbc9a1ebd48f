#pragma once
// A fixture for the icon widgets: the recording graphics backend, the in-memory device, an image
// manager over a temporary resolution folder with real PNG pictures, and an element-images
// manager loaded from a description the test writes. Fonts are made on demand from the shipped
// DejaVu face.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "HeadlessApplication.h"
#include "HostFace.h"
#include "MemoryDevice.h"
#include "TempDir.h"
#include "Spine/SkeletonWidget/SkeletonWidget.h"
#include "anim/EffectorClasses.h"
#include "core/Factory.h"
#include "core/Installed.h"
#include "kit/RecordingGraphics.h"
#include "render/CharacterMap.h"
#include "render/ElementImagesManager2.h"
#include "render/FontManager.h"
#include "render/ImageManager.h"
#include "render/ScreenScaler.h"
#include "render/TestImages.h"
#include "screens/main/ElementIconClasses.h"
#include "ui/BasicWidgetClasses.h"
#include "ui/Widget.h"
#include "ui/WidgetTestSupport.h"

namespace zs::test {

class IconFixture : public ::testing::Test {
protected:
    IconFixture() : m_scoped(&graphics) {
        ScreenScaler::resetInstance();
        ofResetMainThread();
        images = std::make_unique<ImageManager>();
        images->setDataPath(dir.file("data") + "/");
        images->setResolution(0, {"1024x768", 1.0f});
        m_imageScope = std::make_unique<Installed<ImageManager>::Scope>(images.get());
        CharacterMap::setCurrent(std::make_shared<CharacterMap>(""));
        Factory::instance().registerClass("Widget", factoryCreate<Widget>);
        registerBasicWidgetClasses();
        registerEffectorClasses();
        registerAnimationWidgetClasses();
        registerSkeletonWidgetClass();
        registerElementIconClasses(Factory::instance());
        Widget::clearXmlCache();
        host.fonts = &fonts;
        lendTo(app, host);
        host.own.scheduler = &app.scheduler();  // the frame's timers, as the program's host hands its own
        addLayout("interface/button_down_effect.xml", R"(<AnimController autoPlay="0"/>)");
        addLayout("interface/button_up_effect.xml", R"(<AnimController autoPlay="0"/>)");
    }
    ~IconFixture() override {
        host.setFace(nullptr);
        m_elementsScope.reset();
        elements.reset();
        fonts.clearFonts();
        CharacterMap::setCurrent(nullptr);
        m_imageScope.reset();
        images.reset();
        ScreenScaler::resetInstance();
        Widget::clearXmlCache();
    }

    // A layout file at the host's path of the name.
    void addLayout(const std::string& name, const std::string& xml) { device.dataFiles["aspect/" + name] = xml; }
    // A fresh widget "top" on the host, loaded from the text.
    std::unique_ptr<Widget> load(const std::string& xml, const std::string& name = "test.xml") {
        addLayout(name, xml);
        auto widget = std::make_unique<Widget>("top");
        widget->setHost(&host);
        widget->loadFromFile(name);
        return widget;
    }

    // A w x h picture of one colour (0xRRGGBBAA) in the resolution folder.
    void put(const std::string& name, int w, int h, unsigned rgba = 0x80a0c0ffu) {
        ASSERT_TRUE(writeSolidPng(dir.file("data/resolution/1024x768/" + name), w, h, rgba));
    }
    void describe(const std::string& name, const std::string& xml) {
        device.dataFiles[images->getImagePath(name, 0)] = xml;
    }
    // Frames of fw x fh for the styles named in the layout, a 2 x 1 atlas of pw x ph cells
    // ("Fire", "Water"), and the manager loaded and installed.
    void loadElements(int fw, int fh, int pw, int ph) {
        put("elements/frame.png", fw, fh);
        put("elements/ghost.png", fw, fh);
        put("elements/shadow.png", fw, fh);
        put("elements/select.png", fw, fh);
        put("elements/overflow.png", fw, fh);
        put("elements/atlas.png", 2 * pw, ph);
        put("elements/quest.png", 10, 10);
        describe("elements/elements.xml",
                 "<Background><Size width=\"" + std::to_string(pw) + "\" height=\"" + std::to_string(ph) +
                     "\"/>"
                     "<Layer name=\"Fire\" x=\"0\" y=\"0\" path=\"atlas.png\" addition=\"quest.png\"/>"
                     "<Layer name=\"Water\" x=\"1\" y=\"0\" path=\"atlas.png\"/>"
                     "</Background>"
                     "<Layout color=\"ff101010\">"
                     "<Solid image=\"elements/frame.png\" color=\"ff202020\"/>"
                     "<NoPair image=\"elements/frame.png\" color=\"ff303030\"/>"
                     "<Final image=\"elements/frame.png\" color=\"ff404040\"/>"
                     "<Ghost image=\"elements/ghost.png\" color=\"ff505050\"/>"
                     "<Transparency/>"
                     "<Shadow image=\"elements/shadow.png\"/>"
                     "<SelectBorder image=\"elements/select.png\"/>"
                     "<Overflow image=\"elements/overflow.png\"/>"
                     "</Layout>");
        elements = std::make_unique<ElementImagesManager2>();
        elements->load("elements/elements.xml");
        m_elementsScope = std::make_unique<Installed<ElementImagesManager2>::Scope>(elements.get());
    }
    // The shipped DejaVu face at a pixel size and line height, under a font name.
    ScalingFont* font(const std::string& name, float size, int lineHeight) {
        return fonts.createFont(name, sourceDir() + "/data/fonts/DejaVuSans.ttf", size, lineHeight, false,
                                CharacterMap::current());
    }
    // The texture draws since the last clearCalls, in order.
    std::vector<GraphicsCall> textureDraws() const { return graphics.callsOf(GraphicsCall::Texture); }

    TempDir dir;
    RecordingGraphics graphics;
    MemoryDevice device;
    ScopedDevice scopedDevice{&device};
    std::unique_ptr<ImageManager> images;
    std::unique_ptr<ElementImagesManager2> elements;
    FontManager fonts;
    ServicesHost host;
    HeadlessApplication app;

private:
    ScopedGraphics m_scoped;
    std::unique_ptr<Installed<ImageManager>::Scope> m_imageScope;
    std::unique_ptr<Installed<ElementImagesManager2>::Scope> m_elementsScope;
};

}  // namespace zs::test
