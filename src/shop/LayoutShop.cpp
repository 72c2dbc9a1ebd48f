#include "shop/LayoutShop.h"

#include "core/Device.h"
#include "core/Event.h"
#include "core/EventNames.h"
#include "core/IAppInterface.h"
#include "core/EventPayload.h"
#include "core/IApplication.h"
#include "core/ICommodity.h"

LayoutShop::LayoutShop() = default;
LayoutShop::~LayoutShop() = default;

void LayoutShop::loadFromXml(const std::string& filePath, const TiXmlElement* element) {
    Layout::loadFromXml(filePath, element);
    constexpr const char* kGlowTutorial = "GlowTutorialTwoAHalf";
    Device* device = getDevice();
    if (!device || device->getShortGameID() != "zs" || findChild(kGlowTutorial, false)) return;
    if (std::unique_ptr<Widget> tutorial = Factory::create<Widget>(kGlowTutorial)) {
        tutorial->setName(kGlowTutorial);
        addOwnedChild(std::move(tutorial), 2000, true);
    }
}

void LayoutShop::willAppear() {
    Layout::willAppear();
    // The view hands the delegate to the goods of its content.
    if (Widget* field = findChild(kScrollField, true)) field->setButtonDelegate(this, true);
}

void LayoutShop::buttonClicked(KButton* button) {
    if (!button) return;
    // The good is the button's ancestor that stands directly in the view's content.
    Widget* field = findChild(kScrollField, true);
    Widget* good = button;
    while (good->getParent() && good->getParent()->getParent() != field && good->getParent() != this)
        good = good->getParent();
    const std::string name = good->getName();
    sendRecordEvent<std::string>(kEventShopItemClick, toEventParam(this), &name);
    if (button->getName() != "buy") return;
    // The buy event carries the good itself (null when none has the name), which its listeners
    // read as a good.
    IApplication* app = IApplication::instance();
    ICommodityManager* goods = app ? app->getCommodityManager() : nullptr;
    const ICommodity* commodity = goods ? goods->getCommodity(name) : nullptr;
    sendRecordEvent<ICommodity>(kEventShopItemBuy, toEventParam(this), commodity);
}

bool LayoutShop::handleCommand(const std::string& name, const std::vector<std::string>& params) {
    if (name == "back") {
        if (IAppInterface* ui = IAppInterface::instance()) ui->switchLayout("back", "");
        return true;
    }
    return Layout::handleCommand(name, params);
}

void registerShopLayoutClasses(Factory& registry) {
    static const FactoryRow rows[] = {{"LayoutShop", &factoryCreate<LayoutShop>}};
    runFactoryRows(rows, registry);
}
