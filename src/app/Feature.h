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
//   2. Its static `make(const FeatureNeeds&)` states what it needs, by type: it reads the
//      application's face and what the features above it offered, and hands the feature its hooks.
//      What it offers (to the features below it and to the widget trees, WidgetHost::service<T>)
//      it names in `offerServices`.
//   3. The subsystem's managers are members of the feature, made where a step below makes them.
//      Where other code reaches a manager through `X::instance()`, that stays a thin accessor
//      onto the feature's object.
//   4. Add one row to the list in src/app/FeatureList.cpp, in library order (the order of
//      src/CMakeLists.txt): lower libraries first. The row names `make` and the feature's static
//      class registration (or null). Nothing else changes: `Application` knows no feature.
//
// Order. The application calls every feature in list order, except tearDown (reverse order):
//   registerClasses (static, per registry, before any feature exists; tests fill a registry of
//   their own with registerApplicationClasses) -> make and offerServices, one feature after the
//   other (so a feature's needs are met by the application's face and the rows above) ->
//   registerCommands -> setUp ->
//   queueLoadSteps for each LoadStage in turn -> every frame: update -> focusLost / focusGained as
//   the window's focus changes -> tearDown -> destruction (list order: the application's vector
//   destroys its elements front to back, so a feature's destructor must not reach a feature listed
//   before it; let go of such links in tearDown).
// All calls are on the main thread, except queueLoadSteps (the loader thread, see LoadStage).

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/ServiceRegistry.h"

struct Services;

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

// What a feature is made from (its row's `make`): the shared services and what was offered before
// it, by type: first the application's face (IApplication, IAppInterface, WidgetHost,
// ApplicationFace, NetworkingDelegate, the GameFlow), then each feature above it in the list.
class FeatureNeeds {
public:
    FeatureNeeds(const Services& services, const ServiceRegistry& offers) : m_services(services), m_offers(offers) {}

    const Services& services() const { return m_services; }
    // What is offered under T now; null when nothing above offered it.
    template <class T>
    T* need() const {
        return m_offers.find<T>();
    }
    // A lookup at each call, for what is made later in the load (null until then) or offered by a
    // feature below in the list (the shop's bonus handlers read the promotion's install offers).
    // The offers outlive every feature.
    template <class T>
    std::function<T*()> later() const {
        const ServiceRegistry* offers = &m_offers;
        return [offers] { return offers->find<T>(); };
    }

private:
    const Services& m_services;
    const ServiceRegistry& m_offers;
};

class Feature {
public:
    virtual ~Feature() = default;

    // The feature's name, for logs ("shop").
    virtual const char* name() const = 0;
    // Right after the feature is made, before the next row is: what it offers the features below
    // and the widget trees, by type (an object, or a function that answers null until the load
    // makes it).
    virtual void offerServices(ServiceRegistry& /*offers*/) {}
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
