/*
 * Adds tutorial widgets to a layout and lets each decide, when it appears, whether to run. The
 * entry point is didAppear: with the light system on and the settings not marking the tutorial
 * done, it calls start, which only the shop tutorial overrides. That one keeps its state in the
 * run-out counter, moving it from 1 to 2 as it places an arrow; shop events or leaving the screen
 * then take the arrow away. The other two work as dialog delegates: one fills a dialog as it
 * opens, the other switches layouts by the result it closed with.
 */
#include "progress/GlowTutorial.h"

#include "core/Config.h"
#include "core/ConfigKeys.h"
#include "core/Device.h"
#include "core/EventNames.h"
#include "core/StringUtils.h"
#include "core/IAppInterface.h"
#include "game/Pentagram.h"
#include "ui/Dialog.h"
#include "ui/KImage.h"
#include "ui/Label.h"
#include "ui/WidgetHost.h"
#include "ui/WidgetTransform.h"

void incrementGlowEndCount(Config* settings) {
    if (!settings) return;
    settings->setUInt(cfg::kGlowEndCount, settings->getUInt(cfg::kGlowEndCount) + 1);
}


namespace {

const ofPoint kNoOffset(0, 0, 0);
constexpr int kGlowZ = 2000;

ofPoint screenOrigin(const Widget& widget) {
    return affineTransformPoint(ofPoint(0, 0, 0), widget.getGlobalTransform());
}

// The duplicate check goes by name, so the name passed here must equal the one the widget's
// constructor sets; otherwise loading the same layout again would add a second copy. The layout
// owns the new widget.
void addOnce(Widget* layout, const char* name, std::unique_ptr<Widget> (*make)()) {
    if (!layout) return;
    Device* device = layout->widgetDevice();
    if (!device || device->getShortGameID() != "zs") return;
    if (layout->findChild(name, false)) return;
    layout->addOwnedChild(make(), kGlowZ, true);
}

// Returns the base class pointer, whatever T is, so that its address fits the make parameter of
// addOnce.
template <class T>
std::unique_ptr<Widget> makeWidget() {
    return std::make_unique<T>();
}

std::string lightItemName() { return "light" + std::to_string(Pentagram::getLightType()); }

}  // namespace

// --- GlowTutorialBase ---------------------------------------------------------------------------------

GlowTutorialBase::GlowTutorialBase(const std::string& name) : Widget(name) {}

void GlowTutorialBase::didAppear() {
    Widget::didAppear();
    if (Pentagram::isLightSystemOn() && !isDone()) start();
}

// Without a config the tutorial counts as not done. With one, "1" gives true, while "0" is
// accepted as a number but still gives false.
bool GlowTutorialBase::isDone() const {
    Config* config = widgetSettings();
    if (!config) return false;
    bool accepted = false;
    const int value = parseInt(config->getString(settingsKey()), &accepted);
    return accepted && value != 0;
}

unsigned GlowTutorialBase::getGlowEndCount(const Config* settings) {
    return settings ? settings->getUInt(cfg::kGlowEndCount) : 0u;
}

void GlowTutorialBase::incrementGlowEndCount(Config* settings) { ::incrementGlowEndCount(settings); }

// --- GlowTutorialOne ----------------------------------------------------------------------------------

GlowTutorialOne::GlowTutorialOne() : GlowTutorialBase("GlowTutorialOne") {}

void GlowTutorialOne::dialogDidShow(Dialog* dialog, int) {
    auto* box = dynamic_cast<Widget*>(dialog);
    if (!box) return;
    if (Widget* slot = box->findChild("slot", true)) {
        // The light's own picture; our goods carry no icons, so the shop's light item is named.
        auto icon = std::make_unique<KImage>("icon");
        // Light type 2, for instance, gives "/shop/light2.png"; the shop tutorial searches its
        // layout for an item named "light2".
        icon->setImagePath("/shop/" + lightItemName() + ".png");
        slot->addOwnedChild(std::move(icon), 0, true);
    }
    if (auto* power = dynamic_cast<Label*>(box->findChild("power", true))) power->setText(false, "0%");
}

// --- GlowTutorialTwoAHalf -----------------------------------------------------------------------------

GlowTutorialTwoAHalf::GlowTutorialTwoAHalf() : GlowTutorialBase("GlowTutorialTwoAHalf") {}

GlowTutorialTwoAHalf::~GlowTutorialTwoAHalf() {
    // Checks that the manager exists first, so that a widget destroyed after it does not call
    // instance().
    if (EventManager::exists()) EventManager::instance().removeListenerFromAll(this);
}

void GlowTutorialTwoAHalf::didDisappear() {
    m_popup.removeAllArrows();
    // Cleared together with the arrow, so that update stops following an item of a screen the
    // player has left.
    m_pointedAt = nullptr;
    widgetEvents().removeListenerFromAll(this);
    Widget::didDisappear();
}

void GlowTutorialTwoAHalf::start() {
    Config* settings = widgetSettings();
    // The counter doubles as the once-only mark: at 1 the arrow is placed and 2 is stored, so the
    // next visit returns here.
    if (getGlowEndCount(settings) != 1) return;
    m_itemName = lightItemName();
    m_popup.setHost(host());
    Widget* layout = tutorialCurrentLayout(host());
    Widget* item = layout ? layout->findChild(m_itemName, true) : nullptr;
    if (!item) return;  // the count stays, so a later visit may still show it
    incrementGlowEndCount(settings);
    // Outside landscape the arrow is attached to the item and m_pointedAt stays null, which keeps
    // update idle. In landscape the item and its screen origin are recorded for update to compare.
    if (!tutorialLayoutsAreLandscape(host())) {
        m_popup.attachToWidget("arrow_goal", "TUT_GLOW_END_SECOND_SHOP", kTutorialDownLeft, item, ofPoint(-120, 0, 0));
    } else {
        m_popup.showAtWidget("arrow_goal", "TUT_GLOW_END_SECOND_SHOP", kTutorialRight, item, kNoOffset);
        m_pointedAt = item;
        m_pointedFrom = screenOrigin(*item);
    }
    EventManager& bus = widgetEvents();
    bus.addListener(kEventShopItemClick, this);
    bus.addListener(kEventShopItemBuy, this);
}

bool GlowTutorialTwoAHalf::onEvent(Event* event) {
    if (event && (event->name == kEventShopItemClick || event->name == kEventShopItemBuy)) {
        m_popup.removeAllArrows();
        m_pointedAt = nullptr;
    }
    return false;
}

void GlowTutorialTwoAHalf::update(double dtMs) {
    GlowTutorialBase::update(dtMs);
    if (!m_pointedAt) return;
    const ofPoint now = screenOrigin(*m_pointedAt);
    // An exact comparison works because both points come from the same calculation, which repeats
    // its result while nothing moves. Any difference places the arrow again.
    if (now.x == m_pointedFrom.x && now.y == m_pointedFrom.y) return;
    m_pointedFrom = now;
    m_popup.showAtWidget("arrow_goal", "TUT_GLOW_END_SECOND_SHOP", kTutorialRight, m_pointedAt, kNoOffset);
}

// --- GlowTutorialThree --------------------------------------------------------------------------------

GlowTutorialThree::GlowTutorialThree() : GlowTutorialBase("GlowTutorialThree") {}

void GlowTutorialThree::dialogDidClose(Dialog* dialog, int) {
    IAppInterface* ui = IAppInterface::instance();
    if (!ui || !dialog) return;
    const int result = messageBoxResult(dialog);
    // The quests path issues "back" before its crossfade, the shop path does not. A result other
    // than 1 or 3 switches nothing.
    if (result == 1) {
        ui->switchLayout("back", "");
        ui->switchLayout(tutorialLayoutsAreLandscape(host()) ? "TreeQuests" : "QuestsMenu", "crossfade");
    } else if (result == 3) {
        ui->switchLayout("Shop", "crossfade");
    }
}

void addGlowTutorialsToGroups(Widget* layout) {
    addOnce(layout, "GlowTutorialOne", &makeWidget<GlowTutorialOne>);
    addOnce(layout, "GlowTutorialThree", &makeWidget<GlowTutorialThree>);
}

void addGlowTutorialToShop(Widget* layout) { addOnce(layout, "GlowTutorialTwoAHalf", &makeWidget<GlowTutorialTwoAHalf>); }

void registerGlowTutorialClasses(Factory& registry) {
    static const FactoryRow rows[] = {
        {"GlowTutorialOne", &factoryCreate<GlowTutorialOne>},
        {"GlowTutorialTwoAHalf", &factoryCreate<GlowTutorialTwoAHalf>},
        {"GlowTutorialThree", &factoryCreate<GlowTutorialThree>},
    };
    runFactoryRows(rows, registry);
}
