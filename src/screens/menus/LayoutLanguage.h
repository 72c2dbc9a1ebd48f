#pragma once
// The language screen ("LayoutLanguage"): the buttons of its child "field" are named by language
// code, each with children "ON" and "OFF" marking the chosen one. A press only marks; the command
// "language_change" asks for confirmation when the marked language is not the current one, and on
// yes stores it, reloads the texts and fonts and drops the idle layouts, so that they are built
// anew in the new language. Every answer, and a change to the current language, goes back.
// Main thread only.

#include <string>
#include <vector>

#include "core/DialogDelegate.h"
#include "ui/KButton.h"
#include "ui/Layout.h"

class LayoutLanguage : public Layout, public KButtonDelegate, public DialogDelegate {
public:
    static constexpr int kConfirmBox = 0;

    void willAppear() override;
    bool handleCommand(const std::string& name, const std::vector<std::string>& params) override;
    void buttonClicked(KButton* button) override;
    void dialogDidClose(Dialog* dialog, int dialogId) override;

    void selectLanguage(const std::string& code);
    const std::string& chosenLanguage() const { return m_chosen; }
    const std::string& currentLanguage() const { return m_current; }

private:
    std::string m_chosen;
    std::string m_current;
};
