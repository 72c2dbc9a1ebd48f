// A KAnimPlayer element from hostile text: its animations (frames of colour, position, scale,
// angle, visibility, events and commands) are read, the "auto" one played over several seconds,
// drawn into the recording backend, and the player removed; every push of the draw is popped.
#include <tinyxml.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "anim/KAnimPlayer.h"
#include "core/Factory.h"
#include "kit/RecordingGraphics.h"
#include "kit/ofGraphics.h"
#include "kit/ofLog.h"
#include "render/ColorTint.h"
#include "support/MemoryDevice.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        ofSetLogLevel(OF_LOG_SILENT);
        Factory::instance().registerClass("Widget", factoryCreate<Widget>);  // targets to animate
        return true;
    }();
    (void)quiet;
    TiXmlDocument document;
    document.Parse(std::string(reinterpret_cast<const char*>(data), size).c_str());
    const TiXmlElement* root = document.RootElement();
    if (!root) return 0;
    zs::test::MemoryDevice device;
    zs::test::ScopedDevice scopedDevice(&device);
    RecordingGraphics graphics;
    ScopedGraphics scopedGraphics(&graphics);
    {
        KAnimPlayer player;
        player.setRect(ofRectangle(0, 0, 200, 100));
        player.loadFromXml("anim.xml", root);
        player.willAppear();
        player.didAppear();
        for (int i = 0; i < 200; ++i) {
            player.update(i % 7 == 0 ? 250.0 : 16.0);
            player.draw();
            graphics.clearCalls();
        }
        player.willDisappear();
        player.didDisappear();
    }
    Widget::clearXmlCache();
    if (Widget::pendingDeletionCount() != 0 || graphics.matrixDepth() != 1 || currentColorTint().a != 1.0f)
        std::abort();
    ofResetGraphicsState();
    resetColorTint();
    return 0;
}
