#pragma once
// A plain widget that records what reaches it, a host standing in for the application, and a
// fixture with the in-memory device, the factory names the layouts below use and helpers to load
// layout text into a tree.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MemoryDevice.h"
#include "core/Factory.h"
#include "ui/Widget.h"
#include "core/Installed.h"
#include "core/Quotes.h"
#include "core/Services.h"
#include "ui/WidgetHost.h"

class ArrangeOffers;
class BonusChecker;
class FontManager;
class GroupImagesManager;
class IArtefactPromo;
class InAppManager;
class LayoutManager;
class OfferTimes;
class OptionsHost;
class RewardBoxQueue;

namespace zs::test {

// Every ProbeWidget appends "<name>:<what>" here.
inline std::vector<std::string>& probeLog() {
    static std::vector<std::string> log;
    return log;
}

class ProbeWidget : public Widget {
public:
    ProbeWidget() = default;
    explicit ProbeWidget(const std::string& name) : Widget(name) {}
    ~ProbeWidget() override { note("deleted"); }

    bool takesPress = false;  // answers presses inside it with true
    std::vector<ofPoint> points;  // local points of presses, drags and releases, in order
    int updates = 0;              // update calls (not noted: they come every frame)

    bool mousePressed(const ofPoint& p) override {
        const bool child = Widget::mousePressed(p);
        if (child) return true;
        if (!takesPress || !hitTestLocal(toLocal(p))) return false;
        points.push_back(toLocal(p));
        note("press");
        return true;
    }
    void mouseDragged(const ofPoint& p) override {
        Widget::mouseDragged(p);
        points.push_back(toLocal(p));
        note("drag");
    }
    bool mouseReleased(const ofPoint& p) override {
        if (Widget::mouseReleased(p)) return true;
        if (wasReleasedToChild() || !takesPress) return false;
        points.push_back(toLocal(p));
        note("release");
        return true;
    }
    bool mouseScrolled(const ofPoint& s) override {
        if (Widget::mouseScrolled(s)) return true;
        const ofPoint pointer = affineTransformPoint(widgetMousePosition(), affineInverse(getGlobalTransform()));
        if (!takesPress || !hitTestLocal(pointer)) return false;
        note("scroll");
        return true;
    }
    void update(double dtMs) override {
        ++updates;
        Widget::update(dtMs);
    }
    void keyPressed(int key) override {
        note("key" + std::to_string(key));
        Widget::keyPressed(key);
    }
    void willAppear() override {
        note("willAppear");
        Widget::willAppear();
    }
    void willDisappear() override {
        note("willDisappear");
        Widget::willDisappear();
    }
    void didDisappear() override {
        note("didDisappear");
        Widget::didDisappear();
    }
    void loadResources(bool async) override { note(async ? "loadAsync" : "load"); }
    void releaseResources() override { note("release"); }
    void drawSelf() override { note("draw"); }
    void note(const std::string& what) { probeLog().push_back(getName() + ":" + what); }
};

// The application's side: a current layout, a pointer position, the press and release handlers.
class TestHost : public WidgetHost {
public:
    TestHost() {
        offered().offer<ArrangeOffers>([this] { return offers; });
        offered().offer<OptionsHost>([this] { return options; });
        offered().offer<IArtefactPromo>([this] { return artefactPromo; });
        offered().offer<InAppManager>([this] { return purchases; });
        offered().offer<RewardBoxQueue>([this] { return rewardBoxes; });
        offered().offer<OfferTimes>([this] { return offerTimes; });
        offered().offer<BonusChecker>([this] { return bonusChecker; });
        offered().offer<GroupImagesManager>([this] { return groups; });
        offered().offer<const QuoteTable>([this] { return quotes; });
        offered().offer<FontManager>([this] { return fonts; });
        offered().offer<GameFlow>([this] { return flow; });
    }
    std::string getLayoutPath(const std::string& name) override { return "aspect/" + name; }
    ofPoint getMousePosition() override { return mouse; }
    void touchBegan(const ofPoint& p) override {
        mouse = p;
        touches.push_back("began " + std::to_string(p.x) + "," + std::to_string(p.y));
        if (root) root->mousePressed(p);
    }
    void touchEnded(const ofPoint& p) override {
        touches.push_back("ended");
        if (root) root->mouseReleased(p);
    }
    Widget* getCurrentLayout() override { return current; }
    LayoutManager* getLayoutManager() override { return layouts; }

    ofPoint mouse;
    GameFlow* flow = nullptr;  // not owned; set by the fixtures that make a game flow
    ArrangeOffers* offers = nullptr;  // not owned
    IArtefactPromo* artefactPromo = nullptr;  // not owned
    InAppManager* purchases = nullptr;  // not owned
    RewardBoxQueue* rewardBoxes = nullptr;  // not owned
    OfferTimes* offerTimes = nullptr;  // not owned
    BonusChecker* bonusChecker = nullptr;  // not owned
    GroupImagesManager* groups = nullptr;  // not owned
    const QuoteTable* quotes = nullptr;    // not owned
    FontManager* fonts = nullptr;          // not owned
    LayoutManager* layouts = nullptr;  // not owned
    OptionsHost* options = nullptr;    // not owned
    Widget* current = nullptr;  // not owned
    Widget* root = nullptr;     // not owned; gets the presses and releases
    std::vector<std::string> touches;
};

// A host with shared services of its own (fill in what the test needs), so a widget that reads the
// installed application's or device instead of its tree's shows.
class ServicesHost : public TestHost {
public:
    const Services* services() const override { return &own; }
    Services own;
};

class WidgetFixture : public ::testing::Test {
protected:
    WidgetFixture() : m_device(&device) {
        Factory::instance().registerClass("Widget", factoryCreate<Widget>);
        Factory::instance().registerClass("Probe", factoryCreate<ProbeWidget>);
        probeLog().clear();
        Widget::clearXmlCache();
    }
    ~WidgetFixture() override { Widget::clearXmlCache(); }

    // Puts the text at the host's layout path of the name.
    void addLayout(const std::string& name, const std::string& xml) { device.dataFiles["aspect/" + name] = xml; }
    // A fresh widget loaded from the text (as the file "test.xml").
    std::unique_ptr<Widget> load(const std::string& xml, const std::string& name = "test.xml") {
        addLayout(name, xml);
        auto widget = std::make_unique<Widget>("top");
        widget->setHost(&host);
        widget->loadFromFile(name);
        return widget;
    }
    // Names of the children in list order, joined by ",".
    static std::string childNames(const Widget& widget) {
        std::string out;
        for (const Widget* child : widget.getChildren()) out += (out.empty() ? "" : ",") + child->getName();
        return out;
    }

    MemoryDevice device;
    TestHost host;

private:
    ScopedDevice m_device;
};

}  // namespace zs::test
