// A window that plays one chained animation from layout XML on a fixed clock: a white block moves
// right, turns red, then moves down. The display test runs it with the window's test options and
// checks screenshots of chosen frames.
#include <tinyxml.h>

#include <memory>
#include <string>
#include <vector>

#include "anim/AnimationController.h"
#include "anim/EffectorClasses.h"
#include "kit/ofAppRunner.h"
#include "kit/ofGraphics.h"
#include "platform/win/ExternalConfig.h"
#include "platform/win/window/AppFrame.h"
#include "platform/win/window/AppGlutWindow.h"
#include "platform/win/window/TestHooks.h"
#include "platform/win/window/WinZSApp.h"
#include "render/ColorTint.h"
#include "ui/Widget.h"
#include "DemoWindow.h"

namespace {

constexpr double kFrameMs = 40;  // every frame advances the animation by this, whatever time passed

constexpr const char* kController = R"(<AnimController>
  <ActionChain>
    <EfxMove from_x="50" from_y="50" to_x="450" to_y="50" duration="1"/>
    <EfxColor from="ffffffff" to="ffff0000" duration="0.5"/>
    <EfxMove from_x="450" from_y="50" to_x="450" to_y="350" duration="1"/>
  </ActionChain>
</AnimController>)";

// A filled square in the drawing tint of its tree.
class Block : public Widget {
public:
    using Widget::Widget;
    void drawSelf() override {
        setDrawColor(255, 255, 255, 255);
        ofFill();
        ofRect(0, 0, getRect().width, getRect().height);
    }
};

class ChainFrame : public AppFrame {
public:
    void setup() override {
        registerEffectorClasses();
        Widget* block = m_root.addOwnedChild(std::make_unique<Block>("block"));
        block->setRect(ofRectangle(50, 50, 100, 100));
        TiXmlDocument document;
        document.Parse(kController);
        auto controller = std::make_unique<AnimationController>();
        controller->loadFromXml("demo.xml", document.RootElement());
        block->addOwnedChild(std::move(controller));
        m_root.willAppear();
        m_root.didAppear();
    }
    void update(double /*dtMs*/) override { m_root.update(kFrameMs); }
    void draw() override { m_root.draw(); }

private:
    Widget m_root{"root"};
};

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    TestHookOptions options = takeTestHookOptions(args);
    return zs::test::runDemoWindow(options, std::make_unique<ChainFrame>(), 800, 600);
}
