#pragma once
// A widget host for the tutorial tests: layout files of one shipped aspect folder, a current
// layout the test sets and, for the landscape form, a layout index that declares it.

#include <memory>
#include <string>

#include "HeadlessApplication.h"
#include "ui/LayoutManager.h"
#include "ui/Widget.h"
#include "ui/WidgetHost.h"

namespace zs::test {

class TutorialHost : public WidgetHost {
public:
    explicit TutorialHost(bool landscapeForm = false) { setLandscape(landscapeForm); }
    std::string getLayoutPath(const std::string& name) override { return folder + name; }
    ofPoint getMousePosition() override { return {}; }
    void touchBegan(const ofPoint&) override {}
    void touchEnded(const ofPoint&) override {}
    Widget* getCurrentLayout() override { return current; }
    LayoutManager* getLayoutManager() override { return &layouts; }
    void setLandscape(bool landscape) {
        layouts.landscape = landscape;
        folder = landscape ? "data/aspect/1366x768/" : "data/aspect/1024x768/";
    }

    Widget* current = nullptr;  // not owned
    LayoutManager layouts;
    std::string folder;
};

// An application whose interface is also the host of its layouts, as the program's is; the tests
// hand it to their tutorials as their host.
class TutorialApplication : public HeadlessApplication, public TutorialHost {};

}  // namespace zs::test
