#pragma once
// The delegate of the reset confirmation box of "reset_episode": the left button resets the
// games it names, in order, and goes to the play menu. Main thread only.

#include <string>
#include <vector>

#include "core/DialogDelegate.h"

class Application;

class ResetDelegate : public DialogDelegate {
public:
    // app: not owned, outlives the delegate.
    ResetDelegate(Application& app, std::vector<std::string> games);

    void dialogDidClose(Dialog* dialog, int dialogId) override;
    const std::vector<std::string>& games() const { return m_games; }

private:
    Application& m_app;
    std::vector<std::string> m_games;
};
