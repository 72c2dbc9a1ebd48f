/*
 * Runs post-process actions on a hand-driven clock and checks when their task enters and leaves
 * the PostProcess queue, and which constants it carries. The fixture installs a stub shader
 * manager and a PostProcess globally, so actions must be created after it and are checked against
 * that one queue. An action owns a task with its own constants, while the shader behind the task
 * is shared by path. The stubs need no graphics device, and the shader stub keeps the last
 * constant list it was given.
 */
#include <gtest/gtest.h>

#include "AnimTestSupport.h"
#include "HeadlessApplication.h"
#include "LogCapture.h"
#include "anim/PostProcessAction.h"
#include "core/Factory.h"
#include "render/PostProcess.h"
#include "render/Shader.h"
#include "render/ShaderManager.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

using zs::test::actionAs;
using zs::test::HeadlessApplication;

namespace {

using ConstList = std::vector<std::pair<std::string, float>>;

// Needs no GL: every file "loads" and "compiles"; remembers what it was given.
class StubShader : public Shader {
public:
    void setUniform(const std::string&, float) override {}
    bool compile() override { return true; }
    void bind() override {}
    void unbind() override {}
    bool loadSource(const std::string& path) override {
        m_sourcePath = path;
        return true;
    }
    // Replaces the whole list, so when two actions share a shader the later load wins. The
    // constants test relies on this.
    void setConstList(const ConstList& constants) override { constList = constants; }
    ConstList constList;
};

// Adds nothing but a type of its own, so that a dynamic_cast can tell whether the class attribute
// was followed.
class OtherShader : public StubShader {};

class StubShaderManager : public ShaderManager {
public:
    explicit StubShaderManager(Factory* registry) : ShaderManager(registry) {}
    std::unique_ptr<Shader> createDefaultShader() override { return std::make_unique<StubShader>(); }
    // Ends up behind the path from the XML: "shaders/Blur" becomes "/game/shaders/Blur.glsl".
    std::string getFileSuffix() override { return ".glsl"; }
};

class PostProcessActionTest : public ::testing::Test {
protected:
    PostProcessActionTest() {
        app.dataFolder = "/game";
        registry.registerClass("Other", factoryCreate<OtherShader>);
        setShaderManager(std::make_unique<StubShaderManager>(&registry));
        auto owned = std::make_unique<PostProcess>();
        owned->setDisabled(false);
        // Taken before the move below. The pointer stays valid until the destructor uninstalls the
        // PostProcess.
        post = owned.get();
        setPostProcess(std::move(owned));
    }
    // The manager was given a pointer to registry. Removing it in the destructor body drops it
    // while that member still exists.
    ~PostProcessActionTest() override {
        setPostProcess(nullptr);
        setShaderManager(nullptr);
    }

    // Compares task pointers, not contents, so two actions with the same shader are told apart.
    bool queued(const PostProcessAction& action) const {
        for (PostProcessTask* task : post->getTasks())
            if (task == action.getTask()) return true;
        return false;
    }

    HeadlessApplication app;
    Factory registry;
    PostProcess* post = nullptr;
};

TEST_F(PostProcessActionTest, QueuedAfterItsDelayWithTimeFollowingTheCurveThenLeavesWhenItsCourseEnds) {
    // Each modifier name is paired with the function it should select, and that function then
    // supplies the expected values.
    const struct {
        const char* modifier;
        float (*curve)(float);
    } curves[] = {{"linear", timeLinear}, {"sinexpand", timeSinExpand}};
    for (const auto& c : curves) {
        SCOPED_TRACE(c.modifier);
        auto action = actionAs<PostProcessAction>(std::string(R"(<EfxPostProcess shader="shaders/Invert" delay="1" duration="2" modifier=")") +
                                                  c.modifier + R"("/>)");
        ASSERT_TRUE(action && action->getTask());
        // a fixed clock of 250 ms frames
        for (int frame = 1; frame <= 16; ++frame) {
            action->update(250);
            // The time after this update. Sixteen frames reach 4000 ms, one second past the end of
            // delay plus duration.
            const double ms = frame * 250.0;
            SCOPED_TRACE(ms);
            // The comparison is strict: at exactly 1000 ms, the fourth frame, the task is already
            // queued, with the curve at its start.
            if (ms < 1000) {
                EXPECT_FALSE(queued(*action)) << "no effect in its first second";
                // The second argument is what getConst returns for an unknown name. Reading 0 and
                // not -1 proves that "time" is set before the effect begins.
                EXPECT_FLOAT_EQ(action->getTask()->getConst("time", -1), 0.0f);
            } else if (ms < 3000) {
                EXPECT_TRUE(queued(*action));
                EXPECT_FALSE(action->isFinished());
                // The constant is the duration in seconds times the eased progress. At 2000 ms the
                // progress is 0.5, so the linear curve gives 1.0.
                EXPECT_NEAR(action->getTask()->getConst("time", -1), 2.0f * c.curve(float((ms - 1000) / 2000)), 1e-5);
            } else {
                EXPECT_TRUE(action->isFinished());
                EXPECT_FALSE(queued(*action)) << "finished at 3 s, the task left";
                EXPECT_FLOAT_EQ(action->getTask()->getConst("time", -1), 2.0f);
            }
        }
        // The action is still alive here, so the queue is empty because the action finished and
        // not because it was destroyed.
        EXPECT_EQ(post->getTasks().size(), 0u);
    }
}

TEST_F(PostProcessActionTest, ZeroDurationStaysAtTimeZeroUntilResetAndResetOrDestructionDequeuesAtOnce) {
    auto endless = actionAs<PostProcessAction>(R"(<EfxPostProcess shader="shaders/Invert" delay="0.5"/>)");
    auto running = actionAs<PostProcessAction>(R"(<EfxPostProcess shader="shaders/Blur" duration="10"/>)");
    // 40 steps of 100 ms make 4 s. The running action is queued at its first update and the
    // endless one only when its 0.5 s are over, which is why it comes second although it is
    // updated first.
    for (int i = 0; i < 40; ++i) {
        endless->update(100);
        running->update(100);
    }
    EXPECT_FALSE(endless->isFinished());
    EXPECT_FLOAT_EQ(endless->getTask()->getConst("time", -1), 0.0f);
    ASSERT_EQ(post->getTasks(), (std::vector<PostProcessTask*>{running->getTask(), endless->getTask()}))
        << "queued once each, in the order first added";

    // Takes effect without another update, and leaves the other action's task in place.
    endless->reset();
    EXPECT_EQ(post->getTasks(), std::vector<PostProcessTask*>{running->getTask()});
    EXPECT_FLOAT_EQ(endless->getTime(), 0.0);
    // 400 ms is short of the 500 ms delay. Had the old time been kept, the task would be back in
    // the queue.
    endless->update(400);
    EXPECT_FALSE(queued(*endless)) << "its delay runs again";

    // This is the smart pointer's reset, which deletes the action, unlike the action's own reset()
    // above. The queue holds raw task pointers, so a task has to leave it before it dies.
    running.reset();  // destroyed mid-course
    EXPECT_TRUE(post->getTasks().empty());
}

TEST_F(PostProcessActionTest, SamePathSharesOneShaderWithOwnConstantsAndConstsReachTheShaderAsAClosedList) {
    auto first = actionAs<PostProcessAction>(
        R"(<EfxPostProcess shader="shaders/Blur" consts='{"radius": 0.25, "passes": 3, "name": "x"}'/>)");
    // The path differs from the first only in upper and lower case and must still find the same
    // shader.
    auto second = actionAs<PostProcessAction>(R"(<EfxPostProcess shader="SHADERS/blur" consts='{"radius": 0.5}'/>)");
    ASSERT_TRUE(first && second);
    ASSERT_NE(first->getTask()->getShader(), nullptr);
    EXPECT_EQ(first->getTask()->getShader(), second->getTask()->getShader());
    // The shared shader keeps the spelling of the load that created it.
    EXPECT_EQ(first->getTask()->getShader()->getSourcePath(), "/game/shaders/Blur.glsl");
    EXPECT_FLOAT_EQ(first->getTask()->getConst("radius"), 0.25f);
    EXPECT_FLOAT_EQ(first->getTask()->getConst("passes"), 3.0f) << "an integer is converted";
    // The entry exists with the value 0; a name that was left out would give the fallback of -1.
    EXPECT_FLOAT_EQ(first->getTask()->getConst("name", -1), 0.0f) << "anything else gives 0";
    EXPECT_FLOAT_EQ(first->getTask()->getConst("time", -1), 0.0f);
    // The first task still has 0.25 after this load, so constants belong to the task and not to
    // the shared shader.
    EXPECT_FLOAT_EQ(second->getTask()->getConst("radius"), 0.5f);
    auto* shader = static_cast<StubShader*>(first->getTask()->getShader());
    // "passes" from the first load is gone: the two lists are not merged.
    EXPECT_EQ(shader->constList, (ConstList{{"radius", 0.5f}, {"", 0.0f}})) << "the last load's list";
}

TEST_F(PostProcessActionTest, BrokenOrMissingAttributesGiveTheSafeDefault) {
    {
        zs::test::LogCapture log;
        // Unreadable constants do not fail the load: the action keeps its task and only the
        // constants are lost.
        auto broken = actionAs<PostProcessAction>(R"(<EfxPostProcess shader="shaders/Wave" consts="radius: ["/>)");
        ASSERT_TRUE(broken && broken->getTask());
        EXPECT_FLOAT_EQ(broken->getTask()->getConst("radius", -1), -1.0f) << "no constants beyond time";
        EXPECT_FLOAT_EQ(broken->getTask()->getConst("time", -1), 0.0f);
        EXPECT_TRUE(log.contains("consts")) << "the bad text is logged";
    }
    // Without a shader attribute there is no task at all, yet the load succeeds and the action
    // still keeps time.
    auto none = actionAs<PostProcessAction>(R"(<EfxPostProcess duration="0.5"/>)");
    ASSERT_TRUE(none);
    EXPECT_EQ(none->getTask(), nullptr);
    none->update(600);
    EXPECT_TRUE(none->isFinished()) << "runs its time without an effect";
    EXPECT_TRUE(post->getTasks().empty());

    // Differs from the case above: here the task exists and only its shader is null, so callers
    // have to check both.
    auto unknown = actionAs<PostProcessAction>(R"(<EfxPostProcess shader="shaders/Invert" class="NoSuchShader"/>)");
    ASSERT_TRUE(unknown && unknown->getTask());
    EXPECT_EQ(unknown->getTask()->getShader(), nullptr) << "its pass draws the frame unchanged";
    auto other = actionAs<PostProcessAction>(R"(<EfxPostProcess shader="shaders/Motion" class="Other"/>)");
    EXPECT_NE(dynamic_cast<OtherShader*>(other->getTask()->getShader()), nullptr);

    setShaderManager(nullptr);
    registerEffectorClasses();
    TiXmlDocument document;
    auto element = zs::test::parseElement(document, R"(<EfxPostProcess shader="shaders/Invert"/>)");
    // Loaded directly and not through the helper, because the boolean result of load() is what is
    // being checked.
    PostProcessAction withoutManager;
    EXPECT_FALSE(withoutManager.load(element)) << "no shader manager: the load fails";
}

}  // namespace
