#pragma once
// What widget trees need of the application above them: where layout files lie, the last pointer
// position, the application's own press and release entry (for simulated clicks) and the layout
// on screen. The application implements it; a widget tree reaches it through its top
// (Widget::host), set by whoever builds the tree. Without one, layout names are paths as given, the
// pointer rests at (0, 0) and no layout is current. Main thread only.

#include <cstdint>
#include <string>

#include "core/Quotes.h"
#include "kit/ofTypes.h"

class AchievementsMng;
class BonusChecker;
class ArrangeOffers;
class CommandRegistry;
class Config;
class Device;
class DialogManager;
class EventManager;
class FontManager;
class FeaturedManager;
class GameFlow;
class GroupImagesManager;
class IArtefactPromo;
class InAppManager;
class InstallOffers;
class IZibbleGame;
class MessageBoard;
class LayoutManager;
class MusicManager;
class OfferTimes;
class CloudManager;
class Networking;
class OptionsHost;
class RewardBoxQueue;
struct Services;
class ScalingFont;
class SoundBank;
class TextImageSource;
class UniverseManager;
class Widget;

class WidgetHost {
public:
    virtual ~WidgetHost() = default;

    // The path of a layout file inside the folder of the chosen screen aspect.
    virtual std::string getLayoutPath(const std::string& fileName) = 0;
    // The last pointer position in design units (z 0), from presses, drags, releases and moves.
    virtual ofPoint getMousePosition() = 0;
    // The application's press and release handlers, design units: the whole input path.
    virtual void touchBegan(const ofPoint& point) = 0;
    virtual void touchEnded(const ofPoint& point) = 0;
    // The layout on screen; null when there is none.
    virtual Widget* getCurrentLayout() { return nullptr; }
    // The layouts by name, for screens that show other layouts inside them; null when none.
    virtual LayoutManager* getLayoutManager() { return nullptr; }
    // Asks the player whether to leave the program (the back key with nowhere to go back to).
    virtual void confirmExit() {}
    // Plays an interface sound when sound effects are on; nothing for an empty name.
    virtual void playInterfaceSound(const std::string& /*name*/) {}
    // The music play list now playing, and a switch to another ("" for none).
    virtual std::string getPlayListName() { return {}; }
    virtual void setPlayList(const std::string& /*name*/) {}
    // The parameter stored for a layout when the game flow opened it ("" for none).
    virtual std::string getLayoutParam(const std::string& /*layout*/) const { return {}; }
    // The background music and the sound table, for screens that play their own; null when none.
    virtual MusicManager* getMusic() { return nullptr; }
    virtual SoundBank* getSounds() { return nullptr; }
    // Opens the link the localisation keeps for the name (an element's article); nothing without one.
    virtual void openNamedLink(const std::string& /*name*/) {}
    // The application's dialog queue, for widgets that wait while a dialog shows; null when none.
    virtual DialogManager* getDialogManager() { return nullptr; }
    // The program's request API, for screens that ask the server themselves; null when none.
    virtual Networking* getNetworking() { return nullptr; }
    // The cloud-save manager, for the cloud button; null before the load made it.
    virtual CloudManager* getCloudManager() { return nullptr; }
    // The player's achievements, for the achievements screen; null before the load made them.
    virtual AchievementsMng* getAchievements() { return nullptr; }
    // What the options, PIN, language and profile screens ask of the application; null when none.
    virtual OptionsHost* getOptionsHost() { return nullptr; }
    // The shared services the application filled (core/Services.h); null when none.
    virtual const Services* services() const { return nullptr; }
    // The in-app offers an arrangement of shop items asks; null answers as a program without a shop.
    virtual ArrangeOffers* getArrangeOffers() { return nullptr; }
    // The artifacts menu's promotion; null: no promotion is ever ready.
    virtual IArtefactPromo* getArtefactPromo() { return nullptr; }
    // The purchase manager, for the bank's widgets; null before the load made one.
    virtual InAppManager* getInAppManager() { return nullptr; }
    // The featured banners, for the banner widget; null when none.
    virtual FeaturedManager* getFeatured() { return nullptr; }
    // Where the chest and the sale widgets queue their boxes; null before the shop set it up.
    virtual RewardBoxQueue* getRewardBoxes() { return nullptr; }
    // The other games the bonus list offers to install; null: no install entry.
    virtual InstallOffers* getInstallOffers() { return nullptr; }
    // The running sales, for the status bar's sale timer; null: nothing runs.
    virtual OfferTimes* getOfferTimes() { return nullptr; }
    // The shop's bonus checker, which shows the reward boxes; null before the shop made it.
    virtual BonusChecker* getBonusChecker() { return nullptr; }
    // The quotes the quote widgets and the encyclopedia pick from; null: every pick is empty.
    virtual const QuoteTable* getQuoteTable() const { return nullptr; }
    // The group pictures of the groups screens; null before the load made them.
    virtual GroupImagesManager* getGroupImages() { return nullptr; }
    // The title's current game object, told after each reaction; null when none.
    virtual IZibbleGame* getCurrentGame() { return nullptr; }
    // The pictures marked-up text shows; null: image tags show nothing.
    virtual TextImageSource* getTextImages() { return nullptr; }
    // The named fonts labels and drawn texts use; null: every text is left out.
    virtual FontManager* getFontManager() { return nullptr; }
    // The cross-promotion records, for the games screen and its tiles; null when none.
    virtual UniverseManager* getUniverse() { return nullptr; }
    // The game flow the screens play through; null when none.
    virtual GameFlow* gameFlow() { return nullptr; }

protected:
    WidgetHost() = default;
    WidgetHost(const WidgetHost&) = default;
    WidgetHost& operator=(const WidgetHost&) = default;
};

// Through the host (null for none), or the defaults above. Widgets use their members of the same
// names (Widget.h), which ask their tree's host.
std::string widgetLayoutPath(WidgetHost* host, const std::string& fileName);
ofPoint widgetMousePosition(WidgetHost* host);
// The shared services of the host; null without a host or services.
const Services* widgetServices(const WidgetHost* host);
// The command registry, the event bus, the message board and the settings store of the host's
// services; without them the process's registry and bus, and the installed application's board and
// settings (null when none).
CommandRegistry& widgetCommands(const WidgetHost* host);
EventManager& widgetEvents(const WidgetHost* host);
MessageBoard* widgetBoard(const WidgetHost* host);
Config* widgetSettings(const WidgetHost* host);
// The host's device; without services the installed device (null when none).
Device* widgetDevice(const WidgetHost* host);
// The frame's clock in wall seconds; without services the installed application's (0 when none).
std::int64_t widgetClock(const WidgetHost* host);
// The host's game flow; null without a host or a flow.
GameFlow* widgetGameFlow(WidgetHost* host);
// The host's pictures for marked-up text; null without a host.
TextImageSource* widgetTextImages(WidgetHost* host);
// The host's font of the name; null without a host, fonts or such a font.
ScalingFont* widgetFont(WidgetHost* host, const std::string& name);
