#pragma once
// The options screen of the wide layouts ("LayoutOptionsLandscape"): the options screen plus the
// language lists "field", "fieldo" and "field_auto", whose buttons are "language_<code>" with
// children "ON" and "OFF". Choosing another language than the current one asks (box id 1); yes
// shows the language-change wait screen, stores the language, reloads texts and fonts and goes
// back, the screen and the screens behind it being built anew in the new language. Main thread only.

#include <string>

#include "core/DialogDelegate.h"
#include "screens/menus/LayoutOptions.h"

class LayoutOptionsLandscape : public LayoutOptions, public DialogDelegate {
public:
    static constexpr int kLanguageBox = 1;
    static constexpr const char* kLists[] = {"field", "fieldo", "field_auto"};

    ~LayoutOptionsLandscape() override;

    void willAppear() override;
    // Also ends the wait screen this screen began.
    void didDisappear() override;
    void buttonClicked(KButton* button) override;
    bool onEvent(Event* event) override;
    void dialogDidClose(Dialog* dialog, int dialogId) override;

    // Marks the code in the lists; asks for confirmation when it is not the current language.
    void selectLanguage(const std::string& code);
    const std::string& pendingLanguage() const { return m_pendingLanguage; }
    const std::string& currentLanguage() const { return m_currentLanguage; }

private:
    void markLanguage(Widget* list, const std::string& code);
    void markAll(const std::string& code);
    void changeLanguage();

    std::string m_pendingLanguage;
    std::string m_currentLanguage;
    bool m_waitBegun = false;
};
