// A screen of the shipped widget classes from hostile text: the real class tables the program
// registers (every layer's widgets, layouts, effectors and the features' own), not stand-ins.
// Input: the layout's class name ("Layout", "LayoutCredits", "Teaser", "LayoutHint1" ...), a line
// break, then its layout file. The screen is shown, updated, drawn into the recording backend,
// pressed, dragged and released at a few points and hidden; every push of the draw is popped and
// nothing is left pending.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "HeadlessApplication.h"
#include "app/ApplicationClasses.h"
#include "app/FeatureList.h"
#include "core/Factory.h"
#include "core/SavePath.h"
#include "kit/RecordingGraphics.h"
#include "kit/ofGraphics.h"
#include "kit/ofLog.h"
#include "render/ColorTint.h"
#include "support/MemoryDevice.h"
#include "ui/Layout.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        ofSetLogLevel(OF_LOG_SILENT);
        setSaveFolder("");
        registerApplicationClasses(Factory::instance());
        registerFeatureClasses(Factory::instance());
        return true;
    }();
    (void)ready;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::size_t line = text.find('\n');
    const std::string className = line == std::string::npos ? text : text.substr(0, line);
    if (className.size() > 64) return 0;

    zs::test::MemoryDevice device;
    zs::test::ScopedDevice scopedDevice(&device);
    device.dataFiles["screen.xml"] = line == std::string::npos ? std::string() : text.substr(line + 1);
    zs::test::HeadlessApplication app;
    RecordingGraphics graphics;
    ScopedGraphics scopedGraphics(&graphics);
    {
        std::unique_ptr<Layout> screen = Factory::createOrDefault<Layout>(className);
        screen->setRect(ofRectangle(0, 0, 1366, 768));
        screen->loadFromFile("screen.xml");
        screen->willAppear();
        screen->didAppear();
        const std::uint32_t seed = size ? data[size / 2] * 131u + data[size - 1] : 7u;
        for (int i = 0; i < 8; ++i) {
            screen->update(i % 3 == 0 ? 400 : 16);
            screen->draw();
            graphics.clearCalls();
            const ofPoint p(static_cast<float>((seed * (i + 3) * 37) % 1400), static_cast<float>((seed * (i + 5) * 53) % 800));
            screen->mouseMoved(p);
            if (screen->mousePressed(p)) {
                screen->mouseDragged(ofPoint(p.x + 40, p.y - 10));
                screen->mouseReleased(ofPoint(p.x + 40, p.y - 10));
            }
        }
        screen->willDisappear();
        screen->didDisappear();
        app.tick(1000);
    }
    Widget::clearXmlCache();
    if (hasClip() || graphics.matrixDepth() != 1 || currentColorTint().a != 1.0f) std::abort();
    ofResetGraphicsState();
    resetColorTint();
    return 0;
}
