// The application's frame drawn through the post-processor: the whole scene between its two calls.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MemoryDevice.h"
#include "app/Application.h"
#include "kit/RecordingGraphics.h"
#include "kit/ofGraphics.h"
#include "render/PostProcess.h"
#include "render/ScreenScaler.h"
#include "render/ShaderManager.h"

namespace {

using Log = std::vector<std::string>;

// Each override only appends to the shared log, so the order of the entries is the order of the
// calls. Both members are references: the log and the graphics have to outlive this object, which
// the test ensures by dropping the post-processor before its locals go.
class LoggingPostProcess : public PostProcess {
public:
    LoggingPostProcess(Log& log, const RecordingGraphics& graphics) : m_log(log), m_graphics(graphics) {}
    void beginCapture() override { m_log.push_back("capture at depth " + std::to_string(m_graphics.matrixDepth())); }
    void renderPass() override { m_log.push_back("pass"); }
    void present() override { m_log.push_back("present at depth " + std::to_string(m_graphics.matrixDepth())); }

private:
    Log& m_log;
    const RecordingGraphics& m_graphics;
};

TEST(ApplicationPostProcess, TheWholeSceneIsDrawnBetweenBeginAndEndFrameInsideThePushedMatrix) {
    ScreenScaler::resetInstance();
    zs::test::MemoryDevice device;
    zs::test::ScopedDevice scoped(&device);
    RecordingGraphics recording;
    ScopedGraphics installed(&recording);
    Log log;
    Application app;

    class Square : public Widget {
    public:
        explicit Square(Log& log) : m_log(log) {}
        void drawSelf() override {
            m_log.push_back("scene");
            ofRect(0, 0, 10, 10);
        }

    private:
        Log& m_log;
    } square(log);
    // The square is a local declared after the application and is destroyed before it, so the test
    // takes it out of the tree by hand at its end.
    app.getRootWidget().addChild(&square, 0, false);

    const int depth = recording.matrixDepth();
    // Ownership moves into setPostProcess below; the raw pointer stays usable until the
    // post-processor is replaced by null.
    auto owned = std::make_unique<LoggingPostProcess>(log, recording);
    LoggingPostProcess* post = owned.get();
    post->setDisabled(false);
    setPostProcess(std::move(owned));
    PostProcessTask task;

    app.draw();
    EXPECT_EQ(log, Log{"scene"}) << "no task queued: drawn straight";
    EXPECT_TRUE(post->isInitialised()) << "initialised by the first frame";

    log.clear();
    post->addTask(&task);
    app.draw();
    // One level deeper than outside the draw: capture and present must both see the same pushed
    // matrix, and the depth check after them shows that the push was undone.
    const std::string inside = std::to_string(depth + 1);
    EXPECT_EQ(log, (Log{"capture at depth " + inside, "scene", "pass", "present at depth " + inside}));
    EXPECT_EQ(recording.matrixDepth(), depth);

    post->removeTask(&task);
    setPostProcess(nullptr);
    setShaderManager(nullptr);
    log.clear();
    app.draw();  // without a post-processor, as headless runs are
    EXPECT_EQ(log, Log{"scene"});
    app.getRootWidget().removeChild(&square);
    ScreenScaler::resetInstance();
}

}  // namespace
