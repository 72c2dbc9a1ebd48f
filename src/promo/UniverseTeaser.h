#pragma once
// The cross-promotion teaser of the menus. "ZibbleUniverseWidget" waits a random time, then comes
// out for a random time and goes back, announcing each change on the bus ("help_hide" and
// "universe_show"; "help_show" and "universe_hide") for the screen's animations; it comes out only
// when "social_net_show_self_promo" is on, the player's progress reaches
// "social_net_universe_show_with" and "options_notifications" is on. "PromoButtonSelector" shows
// one of its child buttons at a time, drawn with the weights of their "chance" properties, and
// keeps a clicked one away for "promo_universe_button_timeout" seconds. "ZibbleUniverseController"
// shows itself only from that progress on. Main thread only.

#include <cstdint>
#include <functional>
#include <vector>

#include "core/Event.h"
#include "ui/KButton.h"
#include "ui/Widget.h"

class Config;
class Factory;

// Ms of the waiting phase: a whole number of seconds drawn between the two of
// "promo_universe_timeout" (host::crtRand), 60 and 120 without the setting or when it is not two
// whole numbers (logged once).
double getUniverseTimeout(Config* config);
// The same with "promo_universe_showtime"; 10 s without the setting, 30 and 40 for a setting that
// is not two whole numbers.
double getUniverseShowtime(Config* config);

// What the teaser widgets read of the game. Unset functions: the application's settings, the
// frame's clock, the count of opened elements of the tree's game flow.
struct UniverseTeaserSource {
    std::function<Config*()> settings;
    std::function<std::int64_t()> now;  // seconds since 1970
    std::function<unsigned()> progress;
};
// The source the teaser widgets read; a test sets its own and restores the default with {}.
void setUniverseTeaserSource(UniverseTeaserSource source);

class PromoButtonSelector;

class ZibbleUniverseWidget : public Widget, public KButtonDelegate, public EventListener {
public:
    enum State { kWaitingState = 0, kShownState = 1 };

    void willAppear() override;
    // dtMs: milliseconds since the previous frame.
    void update(double dtMs) override;
    // A click on the teaser's button, or on the selector's shown one: back at once.
    void buttonClicked(KButton* button) override;
    bool onEvent(Event*) override { return false; }

    int state() const { return m_state; }
    double elapsed() const { return m_elapsed; }
    double waitTime() const { return m_waitTime; }
    double showTime() const { return m_showTime; }

private:
    bool tryShow();
    void show();
    void hide();
    void announce(const char* first, const char* second);

    int m_state = kWaitingState;
    double m_elapsed = 0;  // ms in the current phase; kept across appearing
    double m_waitTime = 0;
    double m_showTime = 0;
};

class PromoButtonSelector : public KButton, public KButtonDelegate {
public:
    void loadFromXml(const std::string& filePath, const TiXmlElement* element) override;
    // Hides the shown child and shows another drawn by weight, never the same one twice running
    // when another is eligible; false, with every child hidden, when none is.
    bool showRandomButton();
    // A child was clicked: it stays away for its time-out; statistics; the outer delegate.
    void buttonClicked(KButton* button) override;

    void setOuterDelegate(KButtonDelegate* delegate) { m_outerDelegate = delegate; }
    KButton* current() const { return m_current; }
    const std::vector<KButton*>& buttons() const { return m_children; }

private:
    KButtonDelegate* m_outerDelegate = nullptr;  // not owned
    KButton* m_current = nullptr;                // not owned; one of m_children
    std::vector<KButton*> m_children;            // not owned; direct children
    bool m_collected = false;
};

class ZibbleUniverseController : public Widget {
public:
    void willAppear() override;
};

void registerUniverseTeaserClasses(Factory& registry);
