#pragma once
// The hint widgets over the shipped data: the in-memory device with data/, the English texts, a
// fixed clock, a headless application with hint commodities the test fills, the widget host that
// names layout files in one aspect folder, and the widget classes of the layouts.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "FakeClock.h"
#include "GameTestSupport.h"
#include "HeadlessApplication.h"
#include "MemoryDevice.h"
#include "anim/EffectorClasses.h"
#include "core/Localization.h"
#include "core/ICommodity.h"
#include "progress/AdHintListener.h"
#include "progress/HintClasses.h"
#include "ui/BasicWidgetClasses.h"
#include "ui/ClassTables.h"
#include "ui/ContainerWidgetClasses.h"
#include "ui/HintDialogDelegate.h"
#include "ui/Widget.h"
#include "core/Installed.h"
#include "ui/WidgetHost.h"

class FontManager;

namespace zs::test {

// A hint counted in memory that recharges while empty, as the test sets it.
class FakeHint : public ICommodity, public IRechargingCommodity {
public:
    std::int64_t count = 0;
    bool recharging = false;
    std::int64_t end = 0;
    std::int64_t interval = 60;
    std::int64_t getCount() const override { return count; }
    void add(std::int64_t amount, bool) override { count += amount; }
    void spend(std::int64_t amount) override { count = count > amount ? count - amount : 0; }
    bool isRecharging() const override { return recharging && count == 0; }
    std::int64_t getRechargeEndTime() const override { return end; }
    std::int64_t getRechargeInterval() const override { return interval; }
};

class PlainGood : public ICommodity {
public:
    std::int64_t count = 0;
    std::int64_t getCount() const override { return count; }
    void add(std::int64_t amount, bool) override { count += amount; }
    void spend(std::int64_t amount) override { count = count > amount ? count - amount : 0; }
};

class HintGoods : public ICommodityManager {
public:
    FakeHint hints[3];
    PlainGood mana;
    ICommodity* getCommodity(const std::string& name) override {
        if (name == "mana") return &mana;
        for (int i = 0; i < 3; ++i)
            if (name == "hint" + std::to_string(i + 1)) return &hints[i];
        return nullptr;
    }
};

class Chooser : public HintDialogDelegate {
public:
    void hintDialogDidClose(int hint) override { chosen.push_back(hint); }
    std::vector<int> chosen;
};

class AspectHost : public WidgetHost {
public:
    AspectHost() {
        offered().offer<FontManager>([this] { return fonts; });
        offered().offer<GameFlow>([this] { return flow; });
    }
    std::string aspect = "1366x768";
    std::string getLayoutPath(const std::string& name) override { return "data/aspect/" + aspect + "/" + name; }
    ofPoint getMousePosition() override { return ofPoint(); }
    void touchBegan(const ofPoint& /*point*/) override {}
    void touchEnded(const ofPoint& /*point*/) override {}
    FontManager* fonts = nullptr;  // not owned
    GameFlow* flow = nullptr;      // not owned; set by the fixtures that make a game flow
};

class HintFixture : public ::testing::Test {
protected:
    HintFixture() {
        host.setFace(&app);
        loadShippedData(device);
        registerBasicWidgetClasses();
        registerContainerWidgetClasses();
        registerUiWidgetClasses(Factory::instance());
        registerUiLayoutClasses(Factory::instance());
        registerEffectorClasses();
        registerHintClasses();
        localization.loadLanguage("EN", characters);
        app.commodities = &goods;
        Widget::clearXmlCache();
        AdHintListener::destroyInstance();
    }
    ~HintFixture() override {
        Widget::clearXmlCache();
        AdHintListener::destroyInstance();
    }

    // The shipped layout file of the host's aspect, loaded into a widget of the given kind.
    template <class T>
    std::unique_ptr<T> loadLayout(const std::string& file) {
        auto widget = std::make_unique<T>();
        widget->setHost(&host);
        widget->loadFromFile(file);
        return widget;
    }

    std::int64_t now() { return clock.wallSeconds(); }

    MemoryDevice device;
    ScopedDevice scopedDevice{&device};
    FakeClock clock{1'700'000'000'000};
    HeadlessApplication app;
    HintGoods goods;
    AspectHost host;
    CharacterSet characters;
    Localization localization{"data/localization", "EN"};
    Installed<Localization>::Scope installedLocalization{&localization};
};

}  // namespace zs::test
