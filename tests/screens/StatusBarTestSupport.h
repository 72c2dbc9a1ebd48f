#pragma once
// The status bar's fixture: the reaction road's game list (a main game "m1" and a quest "q1",
// "m1" current), the status-bar classes, and the light system switched on with its settings at
// hand.

#include <memory>
#include <string>

#include "ReactionTestSupport.h"
#include "core/Config.h"
#include "core/ConfigKeys.h"
#include "game/Pentagram.h"
#include "screens/main/StatusBarClasses.h"

namespace zs::test {

class StatusBarFixture : public ReactionFixture {
protected:
    StatusBarFixture() {
        registerStatusBarClasses(Factory::instance());
        device.gameType = Pentagram::kLightGameType;
        Pentagram::resetReloadPeriodCache();
    }

    // The first widget of that name under the root, as T (null when missing or of another class).
    template <class T>
    T* find(const std::string& name) {
        return root ? dynamic_cast<T*>(root->findChild(name, true)) : nullptr;
    }
    // Each under a file name of its own: the loader caches files by name.
    void appear(const std::string& xml) {
        root = load(xml, "status_" + std::to_string(++m_loads) + ".xml");
        root->willAppear();
    }
    void frames(int count, double dtMs = 16) {
        for (int i = 0; i < count; ++i) root->update(dtMs);
    }
    Config& settings() { return app.config(); }

    std::unique_ptr<Widget> root;

private:
    int m_loads = 0;
};

}  // namespace zs::test
