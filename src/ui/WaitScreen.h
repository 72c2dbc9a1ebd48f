#pragma once
// A full-window overlay shown while the game waits for something slow: a semi-black backdrop that
// takes every press, with the waiting picture centred on it, above everything on the current
// layout. One at a time, in a process-wide slot (beginWait, showWaitAgain, endWait). On a device
// with its own busy indicator nothing is shown. Main thread only.

#include <memory>

#include "ui/KButton.h"
#include "ui/KImage.h"

class WaitScreen {
public:
    virtual ~WaitScreen() = default;
    // Puts the overlay on the current layout; shown twice it is there once.
    virtual void show() = 0;
    // Takes the overlay away, then deletes the screen in the slot (normally this one): nothing
    // may touch the object afterwards.
    virtual void hide() = 0;

protected:
    WaitScreen() = default;
    WaitScreen(const WaitScreen&) = default;
    WaitScreen& operator=(const WaitScreen&) = default;
};

// The overlay both kinds share.
class OverlayWaitScreen : public WaitScreen {
public:
    static constexpr const char* kBackdropImage = "message_box/semiblack.png";
    static constexpr const char* kSpinnerImage = "interface/waiting.png";
    static constexpr int kZ = 10000;
    static constexpr float kBackdropAlpha = 0.7f;

    // Off its layout first, and the two pictures let go, when it goes without being hidden.
    ~OverlayWaitScreen() override;
    // Whose current layout it shows on and whose device may show its own indicator; not owned.
    WidgetHost* host() const { return m_host; }
    void show() override;
    void hide() override;

    KButton& getBackdrop() { return m_backdrop; }
    KImage& getSpinner() { return m_spinner; }
    bool holdsImages() const { return m_holdsImages; }

protected:
    OverlayWaitScreen(WidgetHost* host, float backdropAlpha) : m_host(host), m_backdropAlpha(backdropAlpha) {}
    void takeDown();

    KButton m_backdrop{"wait_backdrop"};
    KImage m_spinner{"wait_spinner"};
    WidgetHost* m_host;
    float m_backdropAlpha;
    // One image-manager reference of each picture, whatever the number of shows.
    bool m_holdsImages = false;
};

// While the language changes.
class ChangeLangWaitScreen : public OverlayWaitScreen {
public:
    explicit ChangeLangWaitScreen(WidgetHost* host) : OverlayWaitScreen(host, kBackdropAlpha) {}
};

// While the cloud save talks to the cloud.
class CloudSaveWaitScreen : public OverlayWaitScreen {
public:
    explicit CloudSaveWaitScreen(WidgetHost* host) : OverlayWaitScreen(host, kBackdropAlpha) {}
};

// The screen in the slot, or null.
WaitScreen* currentWaitScreen();
// Deletes the screen in the slot, stores the new one and shows it.
void beginWait(std::unique_ptr<WaitScreen> screen);
// Shows the current screen again, if there is one.
void showWaitAgain();
// Hides the current screen, if there is one; the slot is empty afterwards.
void endWait();
