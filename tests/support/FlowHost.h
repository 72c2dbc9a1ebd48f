#pragma once
// A widget tree's host that answers the game flow the test made and nothing else: layouts by
// their bare names, the pointer at the origin, as a tree without a host; its face (boxes, layout
// switches, sounds) the one given, silent without one. For trees of screens that play through the
// flow.

#include <string>

#include "ui/WidgetHost.h"

namespace zs::test {

class FlowHost : public WidgetHost {
public:
    explicit FlowHost(IAppInterface* face = nullptr) {
        setFace(face);
        offered().offer<GameFlow>([this] { return flow; });
    }
    std::string getLayoutPath(const std::string& fileName) override { return fileName; }
    ofPoint getMousePosition() override { return {}; }
    void touchBegan(const ofPoint&) override {}
    void touchEnded(const ofPoint&) override {}

    GameFlow* flow = nullptr;  // not owned
};

}  // namespace zs::test
