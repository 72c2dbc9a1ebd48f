#pragma once
// Layouts that record what reaches them, and a switch delegate over a real layout manager that
// records its calls into the same log.

#include <string>
#include <vector>

#include "WidgetTestSupport.h"
#include "ui/ChangeWidgetController.h"
#include "ui/Layout.h"
#include "ui/LayoutManager.h"

namespace zs::test {

// Appends "<name>:<what>" to probeLog(); updates are logged with their step.
class ProbeLayout : public Layout {
public:
    bool logUpdates = true;
    void willAppear() override {
        note("willAppear");
        Layout::willAppear();
    }
    void didAppear() override {
        note("didAppear");
        Layout::didAppear();
    }
    void willDisappear() override {
        note("willDisappear");
        Layout::willDisappear();
    }
    void didDisappear() override {
        note("didDisappear");
        Layout::didDisappear();
    }
    void update(double dtMs) override {
        if (logUpdates) note("update " + std::to_string(static_cast<int>(dtMs)));
        Layout::update(dtMs);
    }
    void draw() override {
        note("draw");
        Layout::draw();
    }
    void note(const std::string& what) { probeLog().push_back(getName() + ":" + what); }
};

class LayoutManagerDelegate : public ChangeWidgetControllerDelegate {
public:
    explicit LayoutManagerDelegate(LayoutManager& manager) : layouts(manager) {}
    void widgetWillChange(ChangeWidgetController*, const std::string& name) override {
        probeLog().push_back("willChange " + name);
    }
    void widgetDidChange(ChangeWidgetController*, const std::string& name) override {
        probeLog().push_back("didChange " + name);
    }
    Widget* findWidget(ChangeWidgetController*, const std::string& name) override { return layouts.findLayout(name); }
    Widget* acquireWidget(ChangeWidgetController*, const std::string& name) override {
        return layouts.acquireLayout(name);
    }
    void releaseWidget(ChangeWidgetController*, const std::string& name) override {
        probeLog().push_back("release " + name);
        layouts.releaseLayout(name);
    }
    LayoutManager& layouts;
};

// A layout manager whose index holds A, B, C, D ... as probe layouts without files, and a
// controller wired to it.
class SwitchFixture : public WidgetFixture {
public:
    SwitchFixture() {
        Factory::instance().registerClass("ProbeLayout", factoryCreate<ProbeLayout>);
        for (const char* name : {"A", "B", "C", "D", "E"}) manager.addDescriptor(name, "ProbeLayout", "");
        controller.setDelegate(&delegate);
        manager.addPurgeListener(&controller);
    }
    ~SwitchFixture() override { manager.removePurgeListener(&controller); }

    // Switches and runs frames until the controller rests again.
    void go(const std::string& name, const std::string& animation = "", double dtMs = 16) {
        controller.changeLayout(name, animation);
        for (int i = 0; i < 200 && (controller.hasPendingRequest() || controller.isSwitching()); ++i)
            controller.update(dtMs);
    }
    std::string historyText() const {
        std::string out;
        for (const std::string& name : controller.history()) out += (out.empty() ? "" : ",") + name;
        return out;
    }
    ProbeLayout* probe(const std::string& name) { return dynamic_cast<ProbeLayout*>(manager.findLayout(name)); }

    LayoutManager manager{&host};
    LayoutManagerDelegate delegate{manager};
    ChangeWidgetController controller;
};

}  // namespace zs::test
