#pragma once
// What widget trees need of the application above them: where layout files lie, the last pointer
// position, the application's own press and release entry (for simulated clicks) and the layout
// on screen, the sounds, the interface's own face (switch a layout, show a message box) and one
// lookup of the services the features offer (service<T>). The application implements it; a widget
// tree reaches it through its top (Widget::host), set by whoever builds the tree. Without one,
// layout names are paths as given, the pointer rests at (0, 0), no layout is current and no service
// is offered. Main thread only.

#include <cstdint>
#include <string>

#include "core/ServiceRegistry.h"
#include "kit/ofTypes.h"

class CommandRegistry;
class Config;
class DialogDelegate;
class Device;
class DialogManager;
class EventManager;
class GameFlow;
class IAppInterface;
class LayoutManager;
class MessageBoard;
struct Services;
class ScalingFont;
class SchedulerTime;
class TextImageSource;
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
    // Opens the link the localisation keeps for the name (an element's article); nothing without one.
    virtual void openNamedLink(const std::string& /*name*/) {}
    // The application's dialog queue, for widgets that wait while a dialog shows; null when none.
    virtual DialogManager* getDialogManager() { return nullptr; }
    // The interface's own face, as the application's (core/IAppInterface.h) answers it. A host that
    // does not answer these itself forwards to the face it was handed (setFace); without one it is
    // silent: no switch, no box, no sound, no current layout.
    // Switches to the layout ("back" for the one before) with the named animation ("" for none).
    virtual void switchLayout(const std::string& layout, const std::string& animation);
    // Queues a message box of the text key with up to two captions ("" leaves the second out); the
    // delegate, when given, is told the button under the id; the second form builds the box from a
    // layout file.
    virtual void showMessageBox(DialogDelegate* delegate, int dialogId, const std::string& textKey,
                                const std::string& caption1, const std::string& caption2);
    virtual void showLayoutMessageBox(const std::string& layoutPath, DialogDelegate* delegate, int dialogId,
                                      const std::string& textKey, const std::string& caption1,
                                      const std::string& caption2);
    // Plays a sound of the sound table (the bank checks its switch).
    virtual void playSound(const std::string& name);
    // The name of the layout on screen ("" for none).
    virtual std::string getCurrentLayoutName();
    // The shared services the application filled (core/Services.h); null when none.
    virtual const Services* services() const { return nullptr; }

    // What a feature offers, by the type it is known by (InAppManager, const QuoteTable ...); null
    // when nobody offers it. The application's features fill the registry at start-up; a test's
    // host offers what its widgets need.
    template <class T>
    T* service() const {
        return m_offered.find<T>();
    }
    ServiceRegistry& offered() { return m_offered; }
    const ServiceRegistry& offered() const { return m_offered; }

    // The face the defaults above forward to; null (the default) for a silent host. Not owned: it
    // must outlive the host or be taken back first.
    void setFace(IAppInterface* face) { m_face = face; }
    IAppInterface* face() const { return m_face; }

protected:
    WidgetHost() = default;
    // A copy offers nothing of its own: the offers answer for the original.
    WidgetHost(const WidgetHost&) {}
    WidgetHost& operator=(const WidgetHost&) { return *this; }

private:
    ServiceRegistry m_offered;
    IAppInterface* m_face = nullptr;  // not owned
};

// The host's service of the type; null without a host or such a service.
template <class T>
T* widgetService(const WidgetHost* host) {
    return host ? host->service<T>() : nullptr;
}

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
// The frame's timers of the host's services; null without them (a box the application shows
// borrows its host, so it has them).
SchedulerTime* widgetScheduler(const WidgetHost* host);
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
