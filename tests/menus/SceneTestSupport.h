#pragma once
// The scene screens' fixture: layout files in memory under "aspect/", the recording graphics, a
// 1366 x 768 design, element icons of 64 x 64 units, the widget classes the scenes use and a
// sound that records what the scene asks of it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "HeadlessApplication.h"
#include "MemoryDevice.h"
#include "Spine/SkeletonWidget/SkeletonWidget.h"
#include "anim/EffectorClasses.h"
#include "core/Factory.h"
#include "core/Installed.h"
#include "kit/RecordingGraphics.h"
#include "render/ElementImagesManager2.h"
#include "render/ScreenScaler.h"
#include "screens/main/ElementIconClasses.h"
#include "screens/main/LandscapeScreenClasses.h"
#include "screens/main/ReactionScreenClasses.h"
#include "screens/menus/LayoutTeaser.h"
#include "screens/menus/SceneClasses.h"
#include "ui/BasicWidgetClasses.h"
#include "ui/ContainerWidgetClasses.h"
#include "ui/Widget.h"
#include "ui/WidgetTestSupport.h"

namespace zs::test {

// Music that plays, seeks or not as the test says; voices numbered from 1.
class FakeTeaserSound : public TeaserSound {
public:
    void playMusic(const std::string& name) override {
        calls.push_back("music " + name);
        playing = true;
    }
    void stopMusic(const std::string& name) override {
        calls.push_back("stop music " + name);
        playing = false;
    }
    bool isMusicPlaying() override { return playing; }
    bool canSeekMusic() override { return seekable; }
    double getMusicPosition() override { return position; }
    void setMusicPosition(double ms) override {
        calls.push_back("seek " + std::to_string(static_cast<int>(ms)));
        position = ms;
    }
    unsigned playVoice(const std::string& id) override {
        calls.push_back("voice " + id);
        return ++lastVoice;
    }
    void stopVoice(const std::string& id, unsigned handle) override {
        calls.push_back("stop voice " + id + " " + std::to_string(handle));
    }
    void playSound(const std::string& name) override { calls.push_back("sound " + name); }
    std::vector<std::string> take() {
        std::vector<std::string> out;
        out.swap(calls);
        return out;
    }

    bool playing = false;
    bool seekable = true;
    double position = 0;
    unsigned lastVoice = 0;
    std::vector<std::string> calls;
};

// The graphics, the 1366 x 768 design, the widget classes, 64 x 64 element icons and the
// recording sound, for any fixture that shows scene screens.
class SceneEnvironment {
public:
    SceneEnvironment() : m_graphics(&graphics) {
        ScreenScaler::resetInstance();
        ScreenScaler::instance().setDesignSize(1366, 768);
        ScreenScaler::instance().reportWindowSize(1366, 768);
        Factory::instance().registerClass("Widget", factoryCreate<Widget>);
        registerBasicWidgetClasses();
        registerContainerWidgetClasses();
        registerEffectorClasses();
        registerAnimationWidgetClasses();
        registerSkeletonWidgetClass();
        registerElementIconClasses(Factory::instance());
        registerLandscapeScreenClasses(Factory::instance());
        registerReactionScreenClasses(Factory::instance());
        registerSceneWidgetClasses();
        registerSceneLayoutClasses();
        Widget::clearXmlCache();
        pictures.elementSize = ofPoint(64, 64, 0);
    }
    ~SceneEnvironment() {
        Widget::clearXmlCache();
        ScreenScaler::resetInstance();
    }
    SceneEnvironment(const SceneEnvironment&) = delete;
    SceneEnvironment& operator=(const SceneEnvironment&) = delete;

    RecordingGraphics graphics;
    ElementImagesManager2 pictures;
    Installed<ElementImagesManager2>::Scope picturesScope{&pictures};
    FakeTeaserSound sound;  // handed to the scenes the tests make

private:
    ScopedGraphics m_graphics;
};

// A layout file at the test host's path of the name ("aspect/<name>").
inline void addLayoutFile(MemoryDevice& device, const std::string& name, const std::string& xml) {
    device.dataFiles["aspect/" + name] = xml;
    Widget::clearXmlCache();
}

class SceneFixture : public ::testing::Test {
protected:
    void addLayout(const std::string& name, const std::string& xml) { addLayoutFile(device, name, xml); }

    MemoryDevice device;
    ScopedDevice scopedDevice{&device};
    HeadlessApplication app;
    TestHost host;
    SceneEnvironment scene;
    RecordingGraphics& graphics = scene.graphics;
    FakeTeaserSound& sound = scene.sound;
};

}  // namespace zs::test
