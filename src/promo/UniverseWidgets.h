#pragma once
// The screens of the cross-promotion records (UniverseManager): "UniverseGameLayout", a full
// screen about one of the maker's games (logos, icon, four texts, screenshots, a main store button
// and up to ten platform buttons that pulse one after another every five seconds), and
// "UniverseGameWidget", a tile that names its game by its widget name (banner picture, up to three
// buttons, up to eleven platform icons) and refills itself whenever a picture was stored. Buttons
// get the application's commands "url" (http and https addresses only) and
// "send_univers_banner_stat". Main thread only.

#include <map>
#include <string>

#include "anim/base/EffectorGroup.h"
#include "promo/UniverseManager.h"
#include "ui/Layout.h"

class Factory;
class KButton;
class KImage;
class ScalingImage;

// The image references a screen took for its pictures, one per image widget, let go when it is
// given another picture and when the holder goes.
class UniversePictures {
public:
    UniversePictures() = default;
    ~UniversePictures();
    UniversePictures(const UniversePictures&) = delete;
    UniversePictures& operator=(const UniversePictures&) = delete;

    // Shows the picture in the image named within the widget: nothing for an empty address or no
    // such image; a local picture loads as a full path (at a screen scale above 1 a plain file is
    // drawn at its pixel size), another as a picture name of the data folder. The image sizes
    // itself to it.
    void show(const UniverseImage& picture, const std::string& name, Widget* within);
    // Drops the image's picture.
    void clear(KImage* image);

private:
    struct Held {
        std::string name;
        bool fullPath = false;
    };
    void release(KImage* image);
    std::map<KImage*, Held> m_held;
};

class UniverseGameLayout : public Layout {
public:
    static constexpr double kPulseEveryMs = 5000;

    UniverseGameLayout();

    // Reads the game from the message board's "game_id" (or the banner of "baner_id" and
    // "baner_url") and fills the screen.
    void willAppear() override;
    // dtMs: milliseconds since the previous frame.
    void update(double dtMs) override;
    // Resumes to "back".
    void onAppPause() override;

    const UniverseBanner& banner() const { return m_banner; }
    Widget* platforms() const { return m_platforms; }
    const EffectorGroup& pulses() const { return m_pulses; }

private:
    // A wait of delayMs, then the target scaled to 1.1 and back twice, 100 ms a step.
    void addPulse(Widget* target, double delayMs);
    void pulseButtons();

    UniverseBanner m_banner;
    double m_lastPulse = 0;  // ms of the monotonic clock
    Widget* m_platforms = nullptr;  // not owned; a child of the screen
    EffectorGroup m_pulses;
    UniversePictures m_pictures;
};

class UniverseGameWidget : public Widget, public UniverseManagerListener {
public:
    ~UniverseGameWidget() override;

    void willAppear() override;
    void didDisappear() override;
    void universeDataUpdated() override { refresh(); }
    // Fills the tile from the record of its name; hides it for an invalid record.
    void refresh();

    // The manager asked; null: its host's. Not owned.
    void setManager(UniverseManager* manager) { m_manager = manager; }

private:
    UniverseManager* manager() const;

    UniverseManager* m_manager = nullptr;  // not owned
    // The manager told of this tile, from its appearing to its disappearing: a tile being
    // deleted no longer asks its tree.
    UniverseManager* m_listeningTo = nullptr;
    UniversePictures m_pictures;
};

// The games screen under "UniverseGameLayout" (a layout class) and the tile under
// "UniverseGameWidget".
void registerUniverseWidgetClasses(Factory& registry);
