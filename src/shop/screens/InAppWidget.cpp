/*
 * Shows one purchasable product, named by the widget's own name, and starts its purchase.
 * refresh() reads the product's JSON description from the settings under that name and combines it
 * with bonus packs, the store's price records and the running offers to fill the labels, the bonus
 * box and the timer. It runs on appearing and again on the update event. A purchase takes two
 * steps: the command handler stores the request as JSON and opens a confirmation box, and closing
 * that box with the left button parses the request and dispatches the real purchase command.
 */
#include "shop/screens/InAppWidget.h"

#include <algorithm>
#include <cstdio>

#include "core/Config.h"
#include "core/ConfigKeys.h"
#include "core/Device.h"
#include "core/EventNames.h"
#include "core/JsonDocument.h"
#include "core/JsonNode.h"
#include "core/Localization.h"
#include "core/StringUtils.h"
#include "core/Wallet.h"
#include "kit/ofLog.h"
#include "platform/host/Clock.h"
#include "shop/model/AutoOffers.h"
#include "shop/model/BonusPack.h"
#include "shop/model/CommodityManager.h"
#include "shop/screens/CommodityWidgets.h"
#include "shop/model/InAppManager.h"
#include "shop/screens/NoAdsInappControl.h"
#include "shop/screens/OfferWidgets.h"
#include "shop/model/PriceFormat.h"
#include "ui/KMessageBox.h"
#include "ui/Label.h"
#include "ui/WidgetHost.h"

namespace {

constexpr char kModule[] = "InAppWidget";
constexpr char kReferenceKey[] = "inapp1";
// "руб." in UTF-8.
constexpr char kRubleAbbreviation[] = "\xD1\x80\xD1\x83\xD0\xB1.";

// The host's frame clock; the wall clock without one.
std::int64_t appClock(const WidgetHost* host) {
    // A frame clock of 0 counts as no clock.
    const std::int64_t now = widgetClock(host);
    return now ? now : host::clock().wallSeconds();
}

// The members read from a product's JSON description; hasMembers tells a parsed, non-empty
// description from one that gave nothing.
struct Description {
    std::string id, what, bonus;
    bool hasMembers = false;
};

Description describe(const std::string& json) {
    Description d;
    if (json.empty()) return d;
    // Text that doesn't parse gives the same empty result as no text, so callers need no error
    // path of their own.
    JsonDocument doc(json);
    if (!doc.root() || doc.isEmpty()) return d;
    JsonNode root = doc.rootNode();
    d.hasMembers = true;
    d.id = root.child("id").getString();
    d.what = root.child("what").getString();
    d.bonus = root.child("bonus").getString();
    return d;
}

BonusPack* packNamed(const WidgetHost* host, const std::string& name) {
    CommodityManager* goods = shopCommodities(host);
    return goods && !name.empty() ? goods->getBonusPack(name) : nullptr;
}

// The amount of the commodity in the pack; 0 without one, and for the unknown amount (unlimited
// mana), which no price can be compared with.
std::uint32_t firstAmountOf(const BonusPack* pack, const std::string& commodity) {
    const std::uint32_t amount = pack ? pack->getItemAmount(commodity) : 0;
    return amount == BonusPackItem::kUnknownAmount ? 0 : amount;
}

// Takes the first item whatever good it is, unlike firstAmountOf(), which asks for a named one.
std::uint32_t firstAmount(const BonusPack* pack) {
    const std::uint32_t amount = pack && !pack->items.empty() ? pack->items.front().amount : 0;
    return amount == BonusPackItem::kUnknownAmount ? 0 : amount;
}

template <class T>
T* child(Widget* widget, const char* name) {
    return dynamic_cast<T*>(widget->findChild(name, true));
}

void show(Widget* widget, bool visible) {
    if (widget) widget->setVisible(visible);
}

}  // namespace

InAppWidget::InAppWidget() : Widget("InAppWidget") {}

InAppWidget::~InAppWidget() {
    leaveRegistry();
    if (EventManager::exists()) EventManager::instance().removeListenerFromAll(this);
}

void InAppWidget::leaveRegistry() {
    // The flag makes a second call do nothing, since both didDisappear() and the destructor come
    // here; the registry may also be gone by then.
    if (m_registered && CommandRegistry::exists()) CommandRegistry::instance().unregisterHandler(kCommand, this);
    m_registered = false;
}

void InAppWidget::loadFromXml(const std::string& filePath, const TiXmlElement* element) {
    Widget::loadFromXml(filePath, element);
    // Remembered for the old price in refresh(), which is left out while this name is empty.
    if (InAppManager* inApps = shopPurchases(host())) m_referenceProduct = inApps->defaultManaProduct();
}

void InAppWidget::willAppear() {
    Widget::willAppear();
    widgetCommands().registerHandler(kCommand, this);
    m_registered = true;
    // Runs before the widget listens, because updates sent while it was hidden were not heard.
    refresh();
    widgetEvents().addListener(kEventUpdateInappWidget, this);
}

void InAppWidget::didDisappear() {
    widgetEvents().removeListenerFromAll(this);
    leaveRegistry();
    Widget::didDisappear();
}

bool InAppWidget::onEvent(Event* event) {
    if (event && event->name == kEventUpdateInappWidget) refresh();
    return false;
}

bool InAppWidget::handleCommand(const std::string& name, const std::vector<std::string>& params) {
    if (name != kCommand) return false;
    // The parameters after the first are the members of a JSON object written with single quotes.
    // For example 'cmd_buy':'buy' and 'param_buy':'inapp2' become
    // {"cmd_buy":"buy","param_buy":"inapp2"}. Each apostrophe is replaced, so the values
    // themselves must not contain one.
    std::string json = "{";
    for (std::size_t i = 1; i < params.size(); ++i) {
        if (i > 1) json += ",";
        json += params[i];
    }
    json += "}";
    std::replace(json.begin(), json.end(), '\'', '"');
    // Kept until the box closes, where dialogDidClose() reads it; a newer command overwrites it.
    m_pendingPurchase = json;
    std::string productKey;
    if (JsonDocument doc(json); doc.root()) productKey = doc.rootNode().child("param_buy").getString();
    if (WidgetHost* ui = host())
        ui->showMessageBox(this, 0, confirmationText(params.empty() ? std::string() : params[0], productKey), "SHOP_SCR_BUY",
                           "DISMISS");
    return true;
}

std::string InAppWidget::confirmationText(const std::string& key, const std::string& productKey) {
    const std::string withPrice = key + "_FOR";
    // The plain key is the fallback throughout this method: it is returned without a text for the
    // "_FOR" variant, and further down without a price.
    if (key.empty() || productKey.empty() || !mainLocalization() || localizeOrKey(withPrice, true).empty()) return key;
    Config* config = widgetSettings();
    const Description product = describe(config ? config->getString(productKey) : std::string());
    // A description without an id means that the settings key is itself the product id.
    const std::string productId = product.id.empty() ? productKey : product.id;
    InAppManager* inApps = shopPurchases(host());
    Device* device = widgetDevice();
    const bool pricesIn = inApps && inApps->isCatalogueFree() && device && device->isPriceListRetrived() == 0;
    InAppPriceInfo* record = pricesIn ? inApps->findProduct(productId) : nullptr;
    if (!record || record->priceText.empty()) return key;
    const std::string price = formatPrice(record->priceText);
    // The first and last "%s" lie at different places only if the text has at least two. Such a
    // text gets the amount and then the price; a text with one gets the price alone, as does any
    // text when the amount is 0.
    const std::uint32_t amount = firstAmountOf(packNamed(host(), product.what), "mana");
    // only the mana's text names an amount
    if (amount > 0 && localizeOrKey(withPrice).find("%s") != localizeOrKey(withPrice).rfind("%s"))
        return localizeFormat(withPrice, {std::to_string(amount).c_str(), price.c_str()});
    return localizeFormat(withPrice, {price.c_str()});
}

void InAppWidget::dialogDidClose(Dialog* dialog, int /*dialogId*/) {
    // Only the left button goes on to the purchase; any other way of closing the box dispatches
    // nothing.
    if (!isMessageBox(dialog) || messageBoxResult(dialog) != kMessageBoxLeft) return;
    JsonDocument doc(m_pendingPurchase);
    if (!doc.root()) {
        ofLogError(kModule) << "the purchase " << m_pendingPurchase << " does not parse; nothing bought";
        return;
    }
    JsonNode root = doc.rootNode();
    const std::string command = root.child("cmd_buy").getString();
    if (command.empty()) return;
    // The last parameter, kAskedInGame, is added here and doesn't come from the stored request.
    widgetCommands().dispatch(
        Command(command, {root.child("param_buy").getString(), root.child("param_type").getString(), InAppManager::kAskedInGame}, ""));
}

std::int32_t InAppWidget::salePercent(const std::string& referenceKey, const std::string& description,
                                      const std::string& productId, const std::string& commodity, WidgetHost* host) {
    Config* config = ::widgetSettings(host);
    const Description reference = describe(config ? config->getString(referenceKey) : std::string());
    const Description product = describe(description);
    const BonusPack* referenceWhat = packNamed(host, reference.what);
    // Without the reference pack there is nothing to compare with, and 0 means no sale.
    if (!referenceWhat) return 0;
    const BonusPack* referenceBonus = packNamed(host, reference.bonus);
    const BonusPack* productWhat = packNamed(host, product.what);
    const BonusPack* productBonus = packNamed(host, product.bonus);
    // The main pack and its bonus pack count together. The sum is made in 64 bits, so two large
    // 32-bit amounts can't wrap.
    const std::int64_t referenceAmount = std::int64_t{firstAmountOf(referenceWhat, commodity)} + firstAmountOf(referenceBonus, commodity);
    const std::int64_t productAmount = std::int64_t{firstAmountOf(productWhat, commodity)} + firstAmountOf(productBonus, commodity);
    // Unlimited mana (an amount nobody knows) is no cheaper per unit than anything.
    if (firstAmountOf(productWhat, commodity) == 0 && productWhat && productWhat->getItemAmount(commodity) != 0) return 0;
    std::int64_t referencePrice = 0, productPrice = 0;
    if (InAppManager* inApps = shopPurchases(host)) {
        // The reference's price is looked up under its pack name, so that name has to be a product
        // id as well; the product is looked up under the id passed in.
        if (InAppPriceInfo* record = inApps->findProduct(reference.what)) referencePrice = priceDigitsValue(record->priceText);
        if (InAppPriceInfo* record = inApps->findProduct(productId)) productPrice = priceDigitsValue(record->priceText);
    }
    // Also keeps the two divisions below from dividing by zero.
    if (referencePrice <= 0 || productPrice <= 0 || referenceAmount <= 0 || productAmount <= 0) return 0;
    // The product's price per unit as a percentage of the reference's, multiplied first so that
    // the integer divisions lose little. With 100 units for 100 as reference and 500 units for
    // 400, it is 400 * 100 * 100 / 500 / 100 = 80, a saving of 20. A dearer product gives a
    // negative result, which refresh() doesn't show.
    const std::int64_t perUnit = productPrice * referenceAmount * 100 / productAmount / referencePrice;
    return static_cast<std::int32_t>(100 - perUnit);
}

std::string InAppWidget::formatPrice(const std::string& priceText) {
    std::string text = priceText;
    // "RUB 99.00" becomes "99.00p." here, and the step for zero cents below makes it "99p.".
    if (const auto rub = text.find("RUB"); rub != std::string::npos) {
        text.erase(rub, 3);
        text = trim(text) + "p.";
    }
    const std::string ruble = kRubleAbbreviation;
    // The strict comparison leaves a text alone that consists of the abbreviation and nothing
    // else.
    if (text.size() > ruble.size() && text.compare(text.size() - ruble.size(), ruble.size(), ruble) == 0)
        text.replace(text.size() - ruble.size(), ruble.size(), "p.");
    std::size_t cents = text.find(",00");
    if (cents == std::string::npos) cents = text.find(".00");
    if (cents != std::string::npos) {
        // A digit after the two zeros means a thousands group, not cents: "1,000" stays as it is,
        // while "5,00" becomes "5".
        const std::size_t after = cents + 3;
        if (after >= text.size() || text[after] < '0' || text[after] > '9') text.erase(cents, 3);
    }
    return text;
}

void InAppWidget::refresh() {
    const std::string key = getName();
    Config* config = widgetSettings();
    AutoOffers& offers = AutoOffers::instance();
    InAppManager* inApps = shopPurchases(host());
    // Both the setting and the offer of this product have to ask for doubled mana.
    const bool x2 = config && isNumericFlagOn(config->getString(cfg::kInappMulx2BonusesEnabled)) &&
                    offers.getOfferBonusType(key) == kOfferInappManaX2;
    const std::string descriptionText = config ? config->getString(key) : std::string();
    const Description product = describe(descriptionText);
    const Description doubled = describe(config ? config->getString(offers.x2ProductName(key)) : std::string());

    std::string productId;
    std::string saleText;
    InAppOfferBonus bonus;
    if (product.hasMembers) {
        productId = product.id;
        // Compared with the product described under "inapp1"; an empty id is replaced by the
        // widget's name, as is done for the price below.
        const std::int32_t percent = salePercent(kReferenceKey, descriptionText, productId.empty() ? key : productId, "mana", host());
        if (percent > 0) saleText = localizeFormat("SHOP_BONUS_SALE_PERCENTS", {std::to_string(percent)});
        if (inApps) {
            if (const InAppProduct* entry = inApps->findOfferProduct(key)) bonus = inApps->getOfferBonus(*entry);
        }
        // An end of 0 is set when no bonus runs, which replaces the time of an earlier refresh. An
        // offer end found at the bottom of this method overrides it, so that step has to stay
        // later.
        if (auto* timer = child<InappTimer>(this, "timer")) timer->setEndTime(bonus.pack ? bonus.endTime : 0);
    }
    const BonusPack* runningPack = bonus.pack;
    // An end time of 0 means that the bonus has no end, so it is not taken as expired.
    if (runningPack && bonus.endTime != 0 && bonus.endTime <= appClock(host())) runningPack = nullptr;
    if (productId.empty()) productId = key;

    // Prices: the list's lock free and the device's list in.
    Device* device = widgetDevice();
    // Both conditions have to hold before a record is read; until then the price shows "---" and
    // the old price stays hidden.
    const bool pricesIn = inApps && inApps->isCatalogueFree() && device && device->isPriceListRetrived() == 0;
    InAppPriceInfo* record = pricesIn ? inApps->findProduct(productId) : nullptr;
    bool discounted = false;
    auto* price = child<Label>(this, "price");
    if (!record) {
        if (price) price->setText(true, "---");
    } else {
        if (price) price->setText(false, formatPrice(record->priceText));
        if (!m_referenceProduct.empty()) {
            InAppPriceInfo* reference = inApps->findProduct(m_referenceProduct);
            const std::uint32_t referenceAmount = firstAmount(packNamed(host(), m_referenceProduct));
            // A reference of no amount gives no old price (rather than a division by zero).
            if (reference && referenceAmount > 0) {
                const float perUnit = static_cast<float>(priceDigitsValue(reference->priceText)) / static_cast<float>(referenceAmount);
                // What the product would cost at the reference's price per unit. With a reference
                // of 100 units for 200 and a product of 500 units, that is 2 * 500 = 1000; a real
                // price of 800 is then shown as discounted. Without a pack named by the product id
                // the result is 0 and no old price appears.
                const auto old = static_cast<std::int64_t>(perUnit * static_cast<float>(firstAmount(packNamed(host(), productId))));
                discounted = old > priceDigitsValue(record->priceText) && old > 0;
                if (discounted) {
                    // The style comes from the current price text, so that the old price is
                    // written in the same form beside it.
                    PriceFormat style = PriceFormat::parse(record->priceText);
                    const std::string oldText = formatPrice(style.formatOldPrice(static_cast<std::uint64_t>(old)));
                    if (auto* oldLabel = child<Label>(this, "old_price")) oldLabel->setText(false, oldText);
                }
            }
        }
    }
    // Set in both directions, because an earlier refresh may have left the old price visible.
    show(findChild("old_price", true), discounted && pricesIn);
    show(findChild("cross_out", true), discounted && pricesIn);

    if (auto* manna = child<Label>(this, "manna")) {
        char text[32];
        std::snprintf(text, sizeof text, "%lu", static_cast<unsigned long>(firstAmountOf(packNamed(host(), product.what), "mana")));
        manna->setText(false, text);
    }
    if (auto* sms = child<Label>(this, "pay_by_sms")) sms->setText(false, localizeOrKey("SHOP_PAY_BY_SMS"));

    if (Widget* box = findChild("abox", true)) {
        const BonusPack* productPack = packNamed(host(), product.what);
        const BonusPack* doublePack = packNamed(host(), doubled.what);
        if (x2 && productPack && doublePack) {
            const bool doubleOnSale = pricesIn && inApps->findProduct(doubled.id) != nullptr;
            // Only the surplus is shown: a doubled pack of 1000 against a normal one of 500 gives
            // "+500". The subtraction is signed and 64 bits wide, so a smaller doubled pack can't
            // wrap.
            const std::int64_t extra = std::int64_t{doublePack->getItemAmount("mana")} - productPack->getItemAmount("mana");
            BonusPackWidget::setDoubleMana(box, doubleOnSale, static_cast<std::int32_t>(extra));
        } else if (!x2) {
            BonusPackWidget::setBonusPack(box, runningPack, true);
        }
        // Sent after the box has been filled, since setBonusPack() and setDoubleMana() decide
        // whether it is visible; a hidden box announces nothing.
        if (box->isVisible()) sendNamedEvent(widgetEvents(), kEventActionBonusPrefix + productId, 0, 0);
    }

    // The star stays in the tree (hidden) so that a percent known later can still show on it.
    if (Widget* stars = findChild("stars", true)) {
        stars->setVisible(!saleText.empty());
        if (auto* label = child<Label>(stars, "text_star"); label && !saleText.empty()) label->setText(false, saleText);
    }

    if (Widget* bought = findChild("bought_btn", true)) {
        const bool unlimited = Wallet::unlimitedMana(config);
        // The buy buttons and the bought button exclude each other. A layout without "bought_btn"
        // keeps its buy buttons as they are.
        show(findChild("buy_btn", true), !unlimited);
        show(findChild("buy_btn_invisible", true), !unlimited);
        bought->setVisible(unlimited);
    }

    const std::int64_t end = offers.getOfferEnd(key);
    // An end of 0 means that no timed offer exists for this product, and the widget's visibility
    // is left alone.
    if (end != 0) {
        // A widget whose offer is over hides itself, also in the very second of the end; a later
        // refresh with a new end shows it again.
        if (end > offers.now()) {
            setVisible(true);
            if (auto* timer = child<InappTimer>(this, "timer")) {
                timer->setEndTime(end);
            }
        } else {
            setVisible(false);
        }
    }
}

void registerBankClasses(Factory& registry) {
    registry.registerClass("InAppWidget", factoryCreate<InAppWidget>);
    // The offer and no-ads widgets are registered along with this one, so one call covers them
    // all.
    registerOfferWidgetClasses(registry);
    registerNoAdsClass(registry);
}
