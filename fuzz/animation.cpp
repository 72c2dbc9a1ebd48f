// Animation data as layouts and frame files carry it. The first byte picks the reader: even, the
// input is an "AnimController" element whose action tree is loaded, shown, played with every
// command and updated; odd, it is the frame file of a "SWFAnim", built and played over two loops.
// Neither may crash, hang or leave a frame shown other than the current one.
#include <tinyxml.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "support/MemoryDevice.h"
#include "anim/AnimationController.h"
#include "Spine/SkeletonWidget/SkeletonWidget.h"
#include "anim/EffectorClasses.h"
#include "anim/SWFAnim.h"
#include "ui/Widget.h"
#include "ui/WidgetHost.h"

using zs::test::MemoryDevice;
using zs::test::ScopedDevice;

namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "animation: %s\n", what);
    std::abort();
}

struct Host : WidgetHost {
    std::string getLayoutPath(const std::string& name) override { return name; }
    ofPoint getMousePosition() override { return {}; }
    void touchBegan(const ofPoint&) override {}
    void touchEnded(const ofPoint&) override {}
};

void runController(const std::string& xml) {
    TiXmlDocument document;
    document.Parse(xml.c_str());
    const TiXmlElement* element = document.RootElement();
    if (!element) return;
    Widget root("root");
    Widget* box = root.addOwnedChild(std::make_unique<Widget>("box"));
    box->addOwnedChild(std::make_unique<Widget>("inner"));
    auto controller = std::make_unique<AnimationController>();
    controller->loadFromXml("fuzz.xml", element);
    auto* c = static_cast<AnimationController*>(box->addOwnedChild(std::move(controller)));
    root.willAppear();
    root.didAppear();
    for (const char* command : {"play", "pause", "play", "stop", "play"}) {
        c->handleCommand(command, {"force"});
        for (int frame = 0; frame < 40; ++frame) root.update(frame % 3 == 0 ? 0 : 16.6);
        if (!root.findChild("box", false)) return;  // deleted by its own script
        if (c->getAction()) c->getAction()->finish();
    }
    root.willDisappear();
    root.didDisappear();
}

void runFrames(const std::string& file) {
    MemoryDevice device;
    ScopedDevice scopedDevice(&device);
    Host host;
    Installed<WidgetHost>::Scope scopedHost(&host);
    device.dataFiles["anim/f.ani"] = file;
    Widget::clearXmlCache();
    TiXmlDocument layout;
    layout.Parse(R"(<SWFAnim ani="f.ani"><Event id="e" percent="0.5"/><Event id="e" once="1"/></SWFAnim>)");
    SWFAnim anim;
    anim.loadFromXml("anim/layout.xml", layout.RootElement());
    anim.willAppear();
    for (int frame = 0; frame < 120; ++frame) {
        anim.update(frame % 7 == 0 ? 250.0 : 16.6);
        int shown = 0;
        for (std::size_t i = 0; i < anim.frameCount(); ++i)
            if (anim.frame(i)->isVisible()) ++shown;
        if (anim.frameCount() > 0 && (shown != 1 || !anim.frame(static_cast<std::size_t>(anim.currentFrame()))->isVisible()))
            fail("a frame other than the current one is shown");
    }
    Widget::clearXmlCache();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    static bool registered = [] {
        registerEffectorClasses();
        registerAnimationWidgetClasses();
        registerSkeletonWidgetClass();
        return true;
    }();
    (void)registered;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    if (data[0] % 2 == 0)
        runController(text);
    else
        runFrames(text);
    return 0;
}
