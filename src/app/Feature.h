#pragma once
// A feature: one subsystem's wiring into the application (its classes, load steps, commands, frame
// work, focus handling and teardown), so that a new subsystem adds a feature instead of growing
// `Application`.
//
// Where features live. A feature class sits in src/app/ (library zs_app), named after its
// subsystem (`ShopFeature` for src/shop/), because it must see both sides: this interface and the
// subsystem it wires, which lies below the application (zs_shop, zs_progress, zs_online,
// zs_promo ...). Dependencies then point down only: the subsystem's own code never includes a
// feature or the application. When the subsystem needs something of a higher layer, it names a
// small interface of its own (or a struct of functions, as `ProfileHooks` does) and the feature
// hands one in when it builds the subsystem's object; the subsystem never reaches up by itself.
//
// How to add one.
//   1. Write `XFeature : public Feature` in src/app/XFeature.h/.cpp. Its constructor takes the
//      shared `Services` (core/Services.h) and keeps the reference; it builds nothing that needs the
//      settings store or the data yet (the application is still being built).
//   2. The subsystem's managers are members of the feature, made where a step below makes them.
//      Where other code reaches a manager through `X::instance()`, that stays a thin accessor
//      onto the feature's object.
//   3. Add one row to the list in src/app/FeatureList.cpp, in library order (the order of
//      src/CMakeLists.txt): lower libraries first. The row names the feature's static class
//      registration (or null).
//   4. Touch `Application` only for a method the rest of the program calls on it, forwarding to
//      the feature (`Application::feature<XFeature>()`).
//
// Order. The application calls every feature in list order, except tearDown (reverse order):
//   registerClasses (static, per registry, before any feature exists; tests fill a registry of
//   their own with registerApplicationClasses) -> construction -> registerCommands -> setUp ->
//   queueLoadSteps for each LoadStage in turn -> every frame: update -> focusLost / focusGained as
//   the window's focus changes -> tearDown -> destruction (list order: the application's vector
//   destroys its elements front to back, so a feature's destructor must not reach a feature listed
//   before it; let go of such links in tearDown).
// All calls are on the main thread, except queueLoadSteps (the loader thread, see LoadStage).

#include <functional>
#include <map>
#include <string>
#include <vector>

// The points of the application's load where features queue their steps, in the order they come.
// A feature queues main-thread steps there (they make textures, timers or widgets, or send events);
// in `Data` it may also read plain data on the loader thread itself, touching no main-thread object.
enum class LoadStage {
    Data,      // loader thread, before any step: plain files read here (the cached banners)
    Start,     // the first main-thread steps, before the sounds
    Goods,     // before the games load: what the episode files refer to (the goods)
    Services,  // after the notification log and the save converters: online services, progress
    Pictures,  // after the element and group pictures, before the fonts' character map
    Title,     // after the title's game object started: what reads the title (the purchases)
    Launch,    // last, before the launch event and the main menu: offers and promotions
};
inline constexpr LoadStage kLoadStages[] = {LoadStage::Data,     LoadStage::Start, LoadStage::Goods,
                                            LoadStage::Services, LoadStage::Pictures, LoadStage::Title,
                                            LoadStage::Launch};

// Where a feature's load steps go: the application's set-up queue, worked off by the frame within
// its budget (run at once in a load run on the main thread). Steps run in the order added.
class LoadSteps {
public:
    virtual ~LoadSteps() = default;
    // The step may capture the feature: the application outlives its queue's steps.
    virtual void add(std::function<void()> step) = 0;
};

// Commands a feature answers under the application's handler name (""): name -> what it does with
// the parameters; true when handled. The application's own table is asked first.
using FeatureCommand = std::function<bool(const std::vector<std::string>& params)>;
using FeatureCommands = std::map<std::string, FeatureCommand>;

class Feature {
public:
    virtual ~Feature() = default;

    // The feature's name, for logs ("shop").
    virtual const char* name() const = 0;
    // Once, right after every feature is built: adds the feature's commands.
    virtual void registerCommands(FeatureCommands& /*commands*/) {}
    // Main-thread set-up, after the settings store is made and before the load (the program's
    // set-up; a test may skip it).
    virtual void setUp() {}
    // Once per load, for each stage in turn.
    virtual void queueLoadSteps(LoadStage /*stage*/, LoadSteps& /*steps*/) {}
    // Every full frame once the load is complete, before the timers fire; ms since the last one.
    virtual void update(double /*dtMs*/) {}
    // The window lost the focus (after the settings were saved) / has it again (first thing).
    virtual void focusLost() {}
    virtual void focusGained() {}
    // When the application goes, before its own services (sounds, dialogs, layouts, the title's
    // game object, the settings store): what must stop while they still stand.
    virtual void tearDown() {}

protected:
    Feature() = default;
    Feature(const Feature&) = delete;
    Feature& operator=(const Feature&) = delete;
};
