// A window that shows the shipped mascot skeleton from its layout file on a fixed clock, with the
// program's own image manager and vertex buffers. The display test runs it with the window's
// test options; "--animation NAME" replaces the layout's scenario with a looping NAME.
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "Spine/SkeletonWidget/SkeletonWidget.h"
#include "anim/EffectorClasses.h"
#include "core/Installed.h"
#include "core/JsonDocument.h"
#include "kit/ofAppRunner.h"
#include "platform/win/ExternalConfig.h"
#include "platform/win/DesktopDeviceHooks.h"
#include "platform/win/window/AppFrame.h"
#include "platform/win/window/AppGlutWindow.h"
#include "platform/win/window/TestHooks.h"
#include "platform/win/window/WinZSApp.h"
#include "render/ImageManager.h"
#include "render/RenderHooks.h"
#include "ui/Widget.h"
#include "DemoWindow.h"

namespace {

constexpr double kFrameMs = 40;  // every frame advances the animation by this, whatever time passed

class SkeletonFrame : public AppFrame {
public:
    explicit SkeletonFrame(std::string animation) : m_animation(std::move(animation)) {}
    ~SkeletonFrame() override {
        m_root.reset();
        m_imagesScope.reset();
    }

    void setup() override {
        registerAnimationWidgetClasses();
        registerSkeletonWidgetClass();
        m_images = std::make_unique<ImageManager>();
        m_images->setDataPath("data");
        m_images->setResolution(0, {"1024x768", 1.0f});
        m_imagesScope = std::make_unique<Installed<ImageManager>::Scope>(m_images.get());
        m_root = std::make_unique<Widget>("root");
        m_root->loadFromFile("data/aspect/1024x768/interface/zibble_mascot.xml");
        m_root->willAppear();
        m_root->didAppear();
        if (!m_animation.empty()) {
            auto* skeleton = dynamic_cast<SkeletonWidget*>(m_root->findChild("zibble", true));
            const std::string commands = R"([{"id": "play", "ani": ")" + m_animation + R"(", "loop": true}])";
            JsonDocument document(commands);
            if (skeleton) skeleton->runCommands(&document);
        }
    }
    void update(double /*dtMs*/) override { m_root->update(kFrameMs); }
    void draw() override { m_root->draw(); }

private:
    std::string m_animation;
    std::unique_ptr<ImageManager> m_images;
    std::unique_ptr<Installed<ImageManager>::Scope> m_imagesScope;
    std::unique_ptr<Widget> m_root;
};

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    TestHookOptions options = takeTestHookOptions(args);
    std::string animation;
    for (std::size_t i = 0; i + 1 < args.size(); ++i) {
        if (args[i] == "--animation") animation = args[i + 1];
    }
    // the data files are named from the folder that holds data/
    if (chdir(ZS_SOURCE_DIR) != 0) return 2;
    DesktopDeviceHooks deviceHooks;
    installRenderHooks(deviceHooks);
    return zs::test::runDemoWindow(options, std::make_unique<SkeletonFrame>(animation), 800, 600, &deviceHooks);
}
