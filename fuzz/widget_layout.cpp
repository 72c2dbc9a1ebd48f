// Loads arbitrary layout text into a widget tree (up to three files, split at lines of "----",
// which may name one another through "xml"), shows it, updates it, draws it into the recording
// backend and routes presses, drags, releases, moves, the wheel, touches and keys through it.
// Widgets of the class "Remover" take presses and remove a sibling or themselves, so removal in
// the middle of a walk is exercised. After the tree is gone, nothing may be left pending and
// every matrix, clip and tint push must have been popped.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "support/MemoryDevice.h"
#include "core/Factory.h"
#include "kit/RecordingGraphics.h"
#include "kit/ofGraphics.h"
#include "kit/ofLog.h"
#include "render/ColorTint.h"
#include "ui/Widget.h"

namespace {

class Remover;
// Widgets detached by their own key handler; nobody else owns them.
std::vector<std::unique_ptr<Widget>>& detached() {
    static std::vector<std::unique_ptr<Widget>> widgets;
    return widgets;
}

class Remover : public Widget {
public:
    bool mousePressed(const ofPoint& p) override {
        Widget::mousePressed(p);
        if (Widget* parent = getParent()) {
            const auto& siblings = parent->getChildren();
            Widget* victim = siblings.front() == this ? siblings.back() : siblings.front();
            parent->removeChild(victim);
        }
        return true;
    }
    void update(double dt) override {
        Widget::update(dt);
        if (hasProperty("die")) markForDelete();
    }
    void keyPressed(int key) override {
        Widget::keyPressed(key);
        if (key == 'x' && getParent()) {
            detachFromParent();
            detached().emplace_back(this);
        }
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        ofSetLogLevel(OF_LOG_SILENT);
        Factory::instance().registerClass("Widget", factoryCreate<Widget>);
        Factory::instance().registerClass("W", factoryCreate<Widget>);
        Factory::instance().registerClass("Remover", factoryCreate<Remover>);
        return true;
    }();
    (void)ready;
    const std::string text(reinterpret_cast<const char*>(data), size);

    zs::test::MemoryDevice device;
    zs::test::ScopedDevice scopedDevice(&device);
    const char* names[] = {"screen.xml", "a.xml", "b.xml"};
    std::size_t start = 0;
    for (int i = 0; i < 3 && start <= text.size(); ++i) {
        std::size_t end = text.find("\n----\n", start);
        if (end == std::string::npos) end = text.size();
        device.dataFiles[names[i]] = text.substr(start, end - start);
        start = end + 6;
    }

    RecordingGraphics graphics;
    ScopedGraphics scopedGraphics(&graphics);
    {
        Widget top("top");
        top.setRect(ofRectangle(0, 0, 1024, 768));
        top.loadFromFile("screen.xml");
        top.willAppear();
        top.didAppear();
        top.update(16);
        top.draw();
        const std::uint32_t seed = size ? data[0] * 131u + data[size - 1] : 7u;
        for (int i = 0; i < 6; ++i) {
            const ofPoint p(static_cast<float>((seed * (i + 3) * 37) % 1100), static_cast<float>((seed * (i + 5) * 53) % 800));
            top.mouseMoved(p);
            if (top.mousePressed(p)) {
                top.mouseDragged(ofPoint(p.x + 5, p.y - 5));
                top.mouseReleased(p);
            }
            top.mouseScrolled(ofPoint(p.x, 64));
            top.touchesBegan({{1, p}, {2, ofPoint(p.y, p.x)}});
            top.touchesMoved({{1, p}});
            top.touchesEnded({{1, p}});
            top.keyPressed(i == 3 ? 'x' : 356 + i);
            top.update(16);
            top.draw();
        }
        top.mouseCancelled(ofPoint(1, 1));
        top.willDisappear();
        top.didDisappear();
    }
    detached().clear();
    Widget::clearXmlCache();
    if (Widget::pendingDeletionCount() != 0 || hasClip() || graphics.matrixDepth() != 1 ||
        currentColorTint().a != 1.0f)
        std::abort();
    ofResetGraphicsState();
    resetColorTint();
    return 0;
}
