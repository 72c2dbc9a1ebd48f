/*
 * Offers one commodity for mana when a configured event arrives, and completes the purchase when
 * the player confirms. The event's JSON names the commodity, quantity and message; offer() stores
 * the name and quantity and opens either the purchase box or the one for too little mana. The
 * dialog callbacks work from those stored values, so a later offer replaces what an earlier box
 * would buy. Price and balance are looked up again at confirmation, since both may have changed by
 * then.
 */
#include "shop/screens/MiniShop.h"

#include <tinyxml.h>

#include <algorithm>
#include <cmath>

#include "core/Command.h"
#include "core/Config.h"
#include "core/ConfigKeys.h"
#include "core/Device.h"
#include "core/EventNames.h"
#include "core/Factory.h"
#include "core/JsonDocument.h"
#include "core/JsonNode.h"
#include "core/KEvent.h"
#include "core/Localization.h"
#include "core/Wallet.h"
#include "kit/ofLog.h"
#include "shop/model/CommodityManager.h"
#include "shop/screens/CommodityWidgets.h"
#include "ui/KMessageBox.h"
#include "ui/WidgetHost.h"

namespace {

constexpr char kSlotMachine[] = "SlotMachine";

// An integer, or a float truncated toward zero, as a count; anything else (and a negative one) 0.
std::uint32_t countOf(const JsonNode& node) {
    double value = 0;
    if (node.type() == JSON_INT)
        value = node.getInt();
    else if (node.type() == JSON_FLOAT)
        value = std::trunc(static_cast<double>(node.getFloat()));
    // Screens out what the cast below could not represent: 2.9 has become 2, -3 gives 0 and 5e9
    // gives 4294967295. A missing quantity also ends as 0, which priceOf and dialogDidClose take
    // as the commodity's own amount.
    if (!std::isfinite(value) || value <= 0) return 0;
    return value >= 4294967295.0 ? 0xFFFFFFFFu : static_cast<std::uint32_t>(value);
}

Commodity* commodityNamed(const WidgetHost* host, const std::string& name) {
    CommodityManager* goods = shopCommodities(host);
    return goods && !name.empty() ? goods->getCommodity(name) : nullptr;
}

}  // namespace

MiniShop::~MiniShop() {
    // Covers a widget destroyed without didDisappear, whose address would otherwise stay on the
    // bus.
    if (EventManager::exists()) EventManager::instance().removeListenerFromAll(this);
}

void MiniShop::loadFromXml(const std::string& filePath, const TiXmlElement* element) {
    Widget::loadFromXml(filePath, element);
    const char* event = element ? element->Attribute("event") : nullptr;
    // This name is both what willAppear subscribes to and what onEvent filters by, so it must be
    // loaded before the widget appears.
    m_eventName = event ? event : "";
}

void MiniShop::willAppear() {
    Widget::willAppear();
    widgetEvents().addListener(m_eventName, this);
}

void MiniShop::didDisappear() {
    widgetEvents().removeListenerFromAll(this);
    Widget::didDisappear();
}

bool MiniShop::onEvent(Event* event) {
    if (!event || event->name != m_eventName) return false;
    // Only a KEvent carries a document; another kind of event under the same name is ignored.
    if (auto* carrying = dynamic_cast<KEvent*>(event)) offer(*carrying->document());
    return false;
}

// A quantity of 0 costs the whole listed price. Otherwise the price of one unit is rounded down
// before multiplying: at 100 mana for 30, 50 units cost 3 x 50 = 150. The product is taken in 64
// bits and limited to the 32-bit range.
std::uint32_t MiniShop::priceOf(const Commodity& commodity, std::uint32_t quantity) {
    const std::uint32_t price = commodity.getInfo().getPrice();
    const int amount = commodity.getInfo().amount;
    if (quantity == 0 || amount <= 0) return price;
    const std::uint64_t total = static_cast<std::uint64_t>(price / static_cast<std::uint32_t>(amount)) * quantity;
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(total, 0xFFFFFFFFu));
}

void MiniShop::offer(const JsonDocument& document) {
    // The cast is there only because rootNode() is not const; the document is just read.
    JsonNode root = const_cast<JsonDocument&>(document).rootNode();
    if (root.childCount() < 1) return;
    JsonNode name = root.child("commodity");
    m_commodityName = name ? name.getString() : std::string();
    Commodity* commodity = commodityNamed(host(), m_commodityName);
    if (!commodity) return;
    m_quantity = countOf(root.child("qty"));
    JsonNode msgNode = root.child("msg");
    std::string msg;
    // An object or array is no usable message, so it falls back to the commodity's long
    // description as an empty text does.
    if (msgNode && msgNode.type() != JSON_OBJECT && msgNode.type() != JSON_ARRAY) msg = msgNode.getString();
    if (msg.empty()) msg = commodity->getInfo().longDesc;
    const std::uint32_t price = priceOf(*commodity, m_quantity);
    Commodity* mana = commodityNamed(host(), "mana");
    const double manaCount = mana ? static_cast<double>(mana->getCount()) : 0.0;
    WidgetHost* ui = host();
    if (!ui) return;
    if (static_cast<double>(price) <= manaCount) {
        // Kept for dialogDidShow, and set before the box is opened so that it is ready whenever
        // that callback comes.
        m_priceText = std::to_string(price);
        ui->showMessageBox(this, kBuyDialog, msg, "SHOP_SCR_BUY", "MESSAGEBOX_CANCEL");
        return;
    }
    Device* device = widgetDevice();
    if (device && device->hasInAppSupport())
        ui->showMessageBox(this, kNoManaDialog, "ENOUGH_MANA", "MESSAGEBOX_YES", "MESSAGEBOX_NO");
    else
        ui->showMessageBox(this, kNoManaDialog, "SHOP_NO_MANA", "MESSAGEBOX_YES", "");
}

void MiniShop::dialogDidShow(Dialog* dialog, int dialogId) {
    if (dialogId != kBuyDialog) return;
    if (KMessageBox* box = asMessageBox(dialog)) box->setPrice(m_priceText);
}

void MiniShop::dialogDidClose(Dialog* dialog, int dialogId) {
    // Any result but the left button ends the offer with nothing spent.
    if (messageBoxResult(dialog) != kMessageBoxLeft) return;
    if (dialogId == kNoManaDialog) {
        widgetCommands().dispatch(Command("show_bank", {"crossfade"}, ""));
        return;
    }
    if (dialogId != kBuyDialog) return;
    Commodity* commodity = commodityNamed(host(), m_commodityName);
    if (!commodity) return;
    Commodity* mana = commodityNamed(host(), "mana");
    const std::uint32_t price = priceOf(*commodity, m_quantity);
    // Mirrors priceOf: quantity 0 pays the whole price and grants the listed amount, with a
    // negative amount counted as 0.
    const std::int64_t grant = m_quantity > 0 ? m_quantity : std::max(0, commodity->getInfo().amount);
    // The mana may have gone while the box was open: short of it, nothing is bought.
    if (const PurchaseAnswer paid = Wallet(mana, widgetSettings()).spend(price); !paid) {
        ofLogWarning("MiniShop") << m_commodityName << ": " << price << " mana asked, too little left ("
                                 << purchaseRefusalText(paid.refusal) << ")";
        return;
    }
    // Reached only after spend succeeded, so a refused payment grants nothing.
    Wallet::grant(commodity, grant, false);
    WidgetHost* ui = host();
    if (ui && ui->getCurrentLayoutName() == kSlotMachine && m_commodityName == "luck") {
        // No listener in this program; kept for layouts that hear it.
        JsonDocument changed("{}");
        JsonNode root = changed.rootNode();
        root.addChild("money", JSON_INT).setInt(static_cast<std::int32_t>(commodity->getInfo().getPrice()));
        root.addChild("operation", JSON_STRING).setString("-");
        sendNamedEvent(widgetEvents(), kESmChangedMoney, toEventParam(this), toEventParam(&changed));
    }
}

void registerMiniShopClass(Factory& registry) { registry.registerClass("MiniShop", factoryCreate<MiniShop>); }
