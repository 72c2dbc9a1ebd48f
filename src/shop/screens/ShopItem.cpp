/*
 * Shows one good of the shop with its price and the button that fits its state, and carries out
 * buying and selling. loadFromXml() fixes price, discount and quantity; willAppear() looks up the
 * good, the mana and the child widgets; update() then refreshes the buttons all the time. A click
 * only opens a box: the trade happens in answer(), reached from dialogDidClose() and judged by the
 * state at that moment. SPentagramItem puts a warning box in front of this path for a light worse
 * than the configured one.
 */
#include "shop/screens/ShopItem.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <tinyxml.h>

#include "anim/ActionKinds.h"
#include "core/Command.h"
#include "core/Config.h"
#include "core/ConfigKeys.h"
#include "core/Device.h"
#include "core/EventNames.h"
#include "core/EventPayload.h"
#include "core/Installed.h"
#include "core/JsonDocument.h"
#include "core/JsonNode.h"
#include "core/Localization.h"
#include "core/MessageBoard.h"
#include "core/SafeFormat.h"
#include "core/XmlUtils.h"
#include "core/Wallet.h"
#include "kit/ofLog.h"
#include "render/ImageManager.h"
#include "shop/model/AutoOffers.h"
#include "shop/model/BonusPack.h"
#include "shop/model/CommodityClasses.h"
#include "shop/model/CommodityManager.h"
#include "shop/screens/CommodityWidgets.h"
#include "ui/KMessageBox.h"
#include "ui/Label.h"
#include "ui/ParticleWidget.h"
#include "ui/WidgetHost.h"

namespace {

constexpr const char* kModule = "ShopItem";
constexpr const char* kEventShopDiscount = "e_shop_discount";
constexpr double kParticleMs = 1500;

// Gives null for a null parent, a missing child or a child of another type, so callers test a
// single pointer.
template <class T>
T* childAs(Widget* parent, const std::string& name) {
    return parent ? dynamic_cast<T*>(parent->findChild(name, true)) : nullptr;
}

void setShown(Widget* widget, bool visible) {
    if (widget) widget->setVisible(visible);
}

void setLabel(Widget* parent, const std::string& name, const std::string& text) {
    if (auto* label = childAs<Label>(parent, name)) label->setText(false, text);
}

// Cuts off the fraction: 99 at factor 0.5 gives 49. The labels, the box's price and the sum in
// answer() all pass through here and so round alike.
std::uint32_t times(std::uint32_t value, float factor) { return static_cast<std::uint32_t>(value * factor); }

void openBank(WidgetHost* host) { ::widgetCommands(host).dispatch(Command("show_bank", {"crossfade"}, "")); }

}  // namespace

// Five pulses while t runs from 0 to 1: about zero at 0, 0.2, 0.4 and so on to 1, with peaks of 1
// at 0.1, 0.3, 0.5, 0.7 and 0.9.
float blinkCurve(float t) { return std::fabs(std::sin(5.0f * static_cast<float>(M_PI) * t)); }

ShopItem::ShopItem() = default;

ShopItem::~ShopItem() {
    // m_heldImage is emptied by releaseResources(), so a reference already given back is not
    // returned twice.
    if (!m_heldImage.empty())
        if (ImageManager* images = Installed<ImageManager>::get()) images->releaseImage(m_heldImage);
}

void ShopItem::loadFromXml(const std::string& filePath, const TiXmlElement* element) {
    Widget::loadFromXml(filePath, element);
    m_layoutFile = filePath;
    m_commodityName = xmlAttrString(element, "commodity", m_commodityName);
    CommodityManager* goods = shopCommodities(host());
    // Without the good the loading goes on with the attributes alone; the price, title and
    // messages are still read, but the item cannot be used.
    Commodity* commodity = goods && !m_commodityName.empty() ? goods->getCommodity(m_commodityName) : nullptr;
    const CommodityInfo* info = commodity ? &commodity->getInfo() : nullptr;
    if (!commodity)
        ofLogError(kModule) << filePath << ": the shop item \"" << getName() << "\" names no good (\""
                            << m_commodityName << "\"); it stays inert";

    if (const char* image = element ? element->Attribute("image") : nullptr) {
        m_imagePath = image;
        // A bare file name is taken from the shop folder: "lamp.png" becomes "/shop/lamp.png",
        // while a name with a slash of either kind stays as written. The good's own icon path
        // below is used unchanged.
        if (m_imagePath.find('/') == std::string::npos && m_imagePath.find('\\') == std::string::npos)
            m_imagePath = "/shop/" + m_imagePath;
    } else if (info && !info->icon.empty()) {
        m_imagePath = info->icon;
    }
    const std::string title = xmlAttrString(element, "title", "");
    if (!title.empty())
        if (auto* label = childAs<Label>(this, "title")) label->setText(true, title);
    const std::string desc = xmlAttrString(element, "desc", info ? info->shortDesc : std::string());
    if (!desc.empty())
        if (auto* label = childAs<Label>(this, "description")) label->setText(true, desc);

    // The price is fixed here; a price of 0 set on purpose sells free, a missing setting sells nothing.
    m_priceKey = xmlAttrString(element, "price", info ? info->price : std::string());
    Config* config = widgetSettings();
    // Kept apart from the price itself, because a price of 0 alone could mean either free or not
    // set.
    m_hasPrice = config && config->has(m_priceKey);
    m_price = m_hasPrice ? config->getUInt(m_priceKey) : 0;
    if (commodity && !m_hasPrice)
        ofLogError(kModule) << filePath << ": the shop item \"" << getName() << "\" has no price setting (\""
                            << m_priceKey << "\"); it stays disabled";

    // Percent off, never more than all of it: no negative price and no wrap.
    std::int32_t discount = std::min(getConfiguredDiscount(), AutoOffers::instance().getDiscount(m_commodityName));
    // Discounts are negative, so the smaller of the two sources is the deeper cut: -20 and -30
    // give -30, they do not add up. A positive value becomes 0, which means no discount, and -150
    // becomes -100.
    discount = std::clamp(discount, -100, 0);
    if (discount != 0) {
        // The full price is saved before it is reduced. A value other than 0 here is what tells
        // refreshState() that the item is discounted.
        m_oldPrice = m_price;
        const float price = static_cast<float>(m_price);
        // A price of 250 at -30 becomes 175; 99 at -50 becomes 49, as the fraction is cut off.
        m_price = static_cast<std::uint32_t>(std::max(0.0f, price + price * static_cast<float>(discount) / 100.0f));
    } else {
        m_oldPrice = 0;
    }

    const BonusPack* pack = goods && commodity ? goods->getBonusPack(m_commodityName) : nullptr;
    // The quantity comes from the good's bonus pack if that contains the good itself, else from
    // "qty", else from the good's own amount.
    m_quantity = pack ? pack->getItemAmount(m_commodityName) : 0;
    if (m_quantity == 0)
        m_quantity = static_cast<std::uint32_t>(
            std::max(0, xmlAttrInt(element, "qty", info ? info->amount : static_cast<int>(m_quantity))));
    // With 0 the label keeps the layout's text, and answer() uses the quantity that
    // getAvailability() reports.
    if (m_quantity != 0) setLabel(this, "qty", safeFormat("+%d", {m_quantity}));

    m_buyMessage = xmlAttrString(element, "buy_message", "");
    m_sellMessage = xmlAttrString(element, "sell_message", "");
    m_boughtMessage = xmlAttrString(element, "bought_message", "");
    m_longDesc = xmlAttrString(element, "longdesc", info ? info->longDesc : std::string());
    m_sound = xmlAttrString(element, "sfx_buy", kDefaultSound);
}

// The setting is a JSON object from good names to percentages: {"light1": -20} gives -20 for
// "light1" and 0 for a good it does not name. An empty setting is no error, but text that cannot
// be parsed is logged and also gives 0.
std::int32_t ShopItem::getConfiguredDiscount() const {
    Config* config = widgetSettings();
    const std::string text = config ? config->getString(cfg::kPriceShopDiscounts) : std::string();
    if (text.empty() || m_commodityName.empty()) return 0;
    JsonDocument document(text);
    if (document.failed()) {
        ofLogError(kModule) << cfg::kPriceShopDiscounts << ": not JSON (" << document.errorDescription()
                            << "); no discount";
        return 0;
    }
    return document.child(m_commodityName).asInt(0);
}

void ShopItem::willAppear() {
    Widget::willAppear();
    CommodityManager* goods = shopCommodities(host());
    m_commodity = goods && !m_commodityName.empty() ? goods->getCommodity(m_commodityName) : nullptr;
    m_mana = goods ? goods->getCommodity("mana") : nullptr;
    // The children are bound only for a known good; otherwise the pointers stay as they are and
    // refreshState() returns at once.
    if (m_commodity) {
        m_buy = childAs<KButton>(this, "buy");
        m_sell = childAs<KButton>(this, "sell");
        m_timer = childAs<KButton>(this, "timer");
        m_disabled = childAs<KButton>(this, "disabled");
        m_icon = childAs<KButton>(this, "icon");
        m_glow = childAs<KImage>(this, "glow");
        m_discount = findChild("discount", true);
        m_priceLabel = findChild("price", true);
        m_buyText = findChild("buy_text", true);
        m_buyText2 = findChild("buy_text_2", true);
        for (KButton* button : {m_buy, m_sell, m_timer, m_disabled, m_icon})
            if (button) button->setDelegate(this);
    }
    // Must come before the message below is handled, since showItemInfo() chooses its box by the
    // button that is visible.
    refreshState();
    if (!m_commodity) return;
    MessageBoard* board = widgetBoard();
    const std::string queue = "shop_item_" + m_commodityName;
    // The queue belongs to one good, for example "shop_item_light1".
    if (!board || !board->hasMessages(queue)) return;
    // One message is taken per appearance; a command other than "show_icon" is removed from the
    // queue without effect.
    JsonDocument message(board->popMessage(queue));
    if (message.child("cmd").getString() == "show_icon") showItemInfo();
}

void ShopItem::loadResources(bool async) {
    Widget::loadResources(async);
    ImageManager* images = Installed<ImageManager>::get();
    // A held image means a reference is already taken, so loading twice does not take another.
    if (!images || m_imagePath.empty() || !m_heldImage.empty()) return;
    ScalingImage* image = images->getImage(m_imagePath);
    // The name is noted so that the release uses the same one. The single reference covers both
    // widgets below, which share the image.
    m_heldImage = m_imagePath;
    if (auto* icon = childAs<KImage>(this, "icon")) icon->setImage(image);
    if (auto* flying = childAs<KImage>(this, "anim_icon")) flying->setImage(image);
}

void ShopItem::releaseResources() {
    if (!m_heldImage.empty()) {
        // Both widgets let go of the image before its reference is given back, so neither is left
        // pointing at an image that may be gone.
        if (auto* icon = childAs<KImage>(this, "icon")) icon->setImage(nullptr);
        if (auto* flying = childAs<KImage>(this, "anim_icon")) flying->setImage(nullptr);
        if (ImageManager* images = Installed<ImageManager>::get()) images->releaseImage(m_heldImage);
        m_heldImage.clear();
    }
    Widget::releaseResources();
}

void ShopItem::update(double dtMs) {
    Widget::update(dtMs);
    // The state is polled, so mana or goods changed elsewhere show on the buttons without a notice
    // to this item.
    refreshState();
    m_blink.update(dtMs);
}

KButton* ShopItem::visibleButton() const {
    // refreshState() shows at most one of these four, so the order matters only for a state it has
    // not set. Null when none is visible or bound.
    for (KButton* button : {m_buy, m_sell, m_timer, m_disabled})
        if (button && button->isVisible()) return button;
    return nullptr;
}

void ShopItem::refreshState() {
    // Mana is needed too, because it decides between the buy button and the disabled one.
    if (!m_commodity || !m_mana) return;
    float factor = 1.0f;
    std::uint32_t quantity = 0;
    // Without its price setting the good is not on sale here.
    const int state = m_hasPrice ? m_commodity->getAvailability(&factor, &quantity) : kCommodityNotOffered;
    const bool affordable = static_cast<bool>(Wallet(m_mana, widgetSettings()).canAfford(m_price));
    setShown(m_sell, state == kCommodityOwned);
    setShown(m_timer, state == kCommodityNothingToBuy);
    setShown(m_buy, state == kCommodityCanBuy && affordable);
    // The disabled button stands for two cases, too little mana and a good not offered;
    // buttonClicked() tells them apart again.
    setShown(m_disabled, (state == kCommodityCanBuy && !affordable) || state == kCommodityNotOffered);
    KButton* active = nullptr;
    switch (state) {
        case kCommodityCanBuy: active = affordable ? m_buy : m_disabled; break;
        case kCommodityOwned: active = m_sell; break;
        case kCommodityNothingToBuy: active = m_timer; break;
        case kCommodityNotOffered: active = m_disabled; break;
        default: break;
    }
    // A layout without the button for this state keeps its previous prices and texts.
    if (!active) return;

    // An owned good shows the plain price label even when a discount is set.
    const bool discounted = m_oldPrice != 0 && state != kCommodityOwned;
    Widget* discount = m_discount;
    setShown(discount, discounted);
    setShown(m_priceLabel, m_oldPrice == 0 || state == kCommodityOwned);
    Widget* buyText = m_buyText;
    Widget* buyText2 = m_buyText2;
    if (discounted) {
        // Sent at every refresh while the discount shows, not just when it begins, so listeners
        // must expect repeats.
        sendRecordEvent<std::string>(widgetEvents(), kEventShopDiscount, toEventParam(this), &m_commodityName);
        // A button without images for the "discount" state keeps the state it has.
        if (active->getStateImagePaths().count("discount")) active->setState("discount");
        // A price of 175 reduced from 250 reads 87 and 125 at factor 0.5.
        setLabel(discount, "d_price", std::to_string(times(m_price, factor)));
        setLabel(discount, "d_old_price", std::to_string(times(m_oldPrice, factor)));
        // The second text is optional; without it the first one is left alone.
        if (buyText2) {
            setShown(buyText, false);
            buyText2->setVisible(true);
        }
    } else {
        active->setState("");
        if (buyText2) {
            setShown(buyText, true);
            buyText2->setVisible(false);
        }
        if (auto* price = dynamic_cast<Label*>(m_priceLabel)) price->setText(false, std::to_string(times(m_price, factor)));
    }
    setShown(m_glow, state == kCommodityOwned || state == kCommodityNothingToBuy);
}

// Dispatches by the button's name, which the layout sets. Nothing is bought or sold here, the
// boxes opened below lead to that.
void ShopItem::buttonClicked(KButton* button) {
    if (!button) return;
    const std::string& name = button->getName();
    if (name == "buy") {
        sendRecordEvent<std::string>(widgetEvents(), kEventShopItemClick, toEventParam(this), &m_commodityName);
        showItemBox(buyQuestionText(), "MESSAGEBOX_YES", kBuyDialog, "MESSAGEBOX_NO", true);
    } else if (name == "sell") {
        // An item without a sell message opens no box, as showItemBox() ignores an empty text.
        showItemBox(m_sellMessage, "MESSAGEBOX_YES", kPlainDialog, "MESSAGEBOX_NO", true);
    } else if (name == "timer") {
        showItemBox(m_boughtMessage.empty() ? "SHOP_ALREADY_BOUGHT" : m_boughtMessage, "DISMISS", kPlainDialog, "",
                    false);
    } else if (name == "disabled") {
        // A good that is not for sale gives no answer to the click; beyond this point the reason
        // for the disabled button is missing mana.
        if (!m_commodity || !m_hasPrice || m_commodity->getAvailability(nullptr, nullptr) == kCommodityNotOffered)
            return;
        Device* device = widgetDevice();
        Config* config = widgetSettings();
        const bool paidOnly = config && config->getBool("shop_money_only_paid_version") && device &&
                              device->getGameType() != 4;
        if (!device || !device->hasInAppSupport() || paidOnly) {
            showItemBox("SHOP_NO_MANA", "MESSAGEBOX_CANCEL", kPlainDialog, "", false);
        } else if (config && config->getBool(cfg::kDisableQueryShowBank)) {
            openBank(host());
        } else {
            // The first button leads through dialogDidClose() to answer(), which opens the bank if
            // the mana is still short and buys if it has become enough.
            showItemBox("SHOP_NO_MANA", "MESSAGEBOX_MORE", kPlainDialog, "MESSAGEBOX_CANCEL", false);
        }
    } else if (name == "icon") {
        showItemInfo();
    }
}

void ShopItem::showItemBox(const std::string& text, const std::string& caption1, int dialogId,
                           const std::string& caption2, bool showPrice) {
    if (text.empty() || !m_commodity) return;
    float factor = 1.0f;
    m_commodity->getAvailability(&factor, nullptr);
    // Without a host no box can be shown, and the pending price is left untouched.
    WidgetHost* ui = host();
    if (!ui) return;
    // Boxes are queued: the price goes in when the box shows.
    m_pricedBox = showPrice ? dialogId : -1;
    // Fixed when the box is requested, while answer() works out the sum afresh. There is room for
    // one pending price, so a later box replaces it.
    m_pricedText = std::to_string(times(m_price, factor));
    ui->showMessageBox(this, dialogId, text, caption1, caption2);
}

void ShopItem::dialogDidShow(Dialog* dialog, int dialogId) {
    // Boxes without a price set m_pricedBox to -1 and so do not match here.
    if (dialogId != m_pricedBox) return;
    if (auto* box = dynamic_cast<KMessageBox*>(dialog)) box->setPrice(m_pricedText);
}

// Puts the good's title into the translated question: "Buy %s?" with the title "Lamp" gives "Buy
// Lamp?". Each failing step falls back to something that can still be shown: the unfilled message
// without a title or when the formatting gives nothing, and the raw key when there is no
// translation.
std::string ShopItem::buyQuestionText() const {
    if (!m_commodity) return m_buyMessage;
    const std::string title = localizeOrKey(m_commodity->getInfo().title, true);
    const std::string message = localizeOrKey(m_buyMessage, true);
    if (title.empty() || message.empty()) return message.empty() ? m_buyMessage : message;
    const std::string filled = safeFormat(message, {title});
    return filled.empty() ? message : filled;
}

void ShopItem::showItemInfo() {
    // A bought message, when set, takes the place of the long description whether or not the good
    // has been bought.
    const std::string text = m_boughtMessage.empty() ? m_longDesc : m_boughtMessage;
    if (!m_commodity) return;
    // The visible button decides whether the box offers buying, selling or just closing, so the
    // state must be refreshed before.
    if (m_buy && m_buy->isVisible())
        showItemBox(text, "SHOP_SCR_BUY", kBuyDialog, "DISMISS", true);
    else if (m_sell && m_sell->isVisible())
        showItemBox(text, "SHOP_SCR_SELL", kBuyDialog, "DISMISS", true);
    else
        showItemBox(text, "DISMISS", kBuyDialog, "", false);
}

void ShopItem::dialogDidClose(Dialog* dialog, int /*dialogId*/) {
    // Every box of the item buys or sells with its first button, at the state of this moment.
    if (isMessageBox(dialog) && messageBoxResult(dialog) == kMessageBoxLeft) answer();
}

void ShopItem::answer() {
    if (!m_commodity || !m_mana || !m_hasPrice) return;
    float factor = 1.0f;
    std::uint32_t quantity = 0;
    // Asked again, because the good's state and factor may have changed while the box was open.
    // States other than the two below change nothing.
    const int state = m_commodity->getAvailability(&factor, &quantity);
    const std::uint32_t value = times(m_price, factor);
    // The item's own quantity wins; the one from getAvailability() is used only when that is 0.
    const std::uint32_t amount = m_quantity > 0 ? m_quantity : quantity;
    if (state == kCommodityCanBuy) {
        Wallet wallet(m_mana, widgetSettings());
        const PurchaseAnswer paid = wallet.canAfford(value);
        // Nothing has been spent or granted yet, so leaving for the bank needs no undoing.
        if (!paid) {
            openBank(host());
            return;
        }
        const bool unlimited = paid.unlimited;
        // Both counts are read before spending, since the statistic reports how far each one fell.
        const std::uint32_t earned = m_mana->getEarnedCount();
        const std::uint32_t bought = m_mana->getBoughtCount();
        wallet.spend(value);
        Wallet::grant(m_commodity, amount, true);
        // Brings the buttons in line at once; a sale below leaves that to the next update().
        refreshState();
        playBuyEffect();
        // If the earned count falls from 30 to 0 and the bought one from 100 to 80, the text says
        // free_mana=30 and paid_mana=20. The min() keeps the unsigned difference at 0 when a count
        // has risen, as it can when the purchase itself grants mana.
        const std::string statistic = m_commodityName + "&free_mana=" +
                                      std::to_string(earned - std::min(earned, m_mana->getEarnedCount())) +
                                      "&paid_mana=" + std::to_string(bought - std::min(bought, m_mana->getBoughtCount())) +
                                      "&unlimited_mana=" + (unlimited ? "1" : "0");
        // A local copy, because the event below carries its address; like the statistic it lives
        // only to the end of this branch.
        const std::string name = getName();
        sendRecordEvent<ICommodity>(widgetEvents(), kEventShopItemBuy, toEventParam(this), m_commodity);
        sendRecordEvent<std::string>(widgetEvents(), kEventShopItemBuyStatistic, toEventParam(this), &statistic);
        sendRecordEvent<std::string>(widgetEvents(), kEventShopItemAnim, toEventParam(this), &name);
        if (WidgetHost* ui = host()) ui->playSound(m_sound);
    } else if (state == kCommodityOwned) {
        // Checked before either side changes, so with too few left neither the good nor the mana
        // is touched.
        if (m_commodity->getCount() < static_cast<std::int64_t>(amount)) return;
        m_commodity->spend(amount);
        m_mana->add(value, false);
        if (m_commodityName == "light3")
            if (CommodityManager* goods = shopCommodities(host()))
                if (Commodity* light1 = goods->getCommodity("light1")) light1->add(100, false);
        const std::string name = getName();
        sendRecordEvent<ICommodity>(widgetEvents(), kEventShopItemSold, toEventParam(this), m_commodity);
        sendRecordEvent<std::string>(widgetEvents(), kEventShopItemAnim, toEventParam(this), &name);
    }
}

void ShopItem::playBuyEffect() {
    if (!m_icon) return;
    // A blink still running from an earlier purchase is dropped, so two never work on the same
    // icon.
    m_blink.clear();
    auto blink = std::make_unique<ActionColor>();
    blink->setTarget(m_icon);
    const std::uint32_t colour = m_icon->getColor();
    // The two ends differ in the top byte only: 0x80FFFFFF gives 0x00FFFFFF and 0xFFFFFFFF. A top
    // byte caught in the middle of an earlier blink therefore does not change them.
    blink->from = colour & 0x00FFFFFFu;
    blink->to = colour | 0xFF000000u;
    blink->setDuration(kBlinkMs);
    blink->setTimeModifier(blinkCurve);
    // release() gives up ownership here, so the action now belongs to m_blink.
    m_blink.add(blink.release(), true);

    // The particles become a sibling of the icon, so the icon's rectangle serves for their
    // position as it is: at 10, 20 with a size of 64 by 64 they start from 42, 52.
    Widget* parent = m_icon->getParent();
    if (!parent) return;
    auto particles = std::make_unique<ParticleWidget>("buy_particles");
    particles->file = kBuyParticles;
    particles->lifetime = kParticleMs;
    particles->timeLeft = kParticleMs;
    particles->willAppear();
    const ofRectangle icon = m_icon->getRect();
    particles->setPosition(icon.x + icon.width / 2, icon.y + icon.height / 2);  // from the icon's middle
    parent->addOwnedChild(std::move(particles), 100, true);
}

// --- SPentagramItem ----------------------------------------------------------------------------

void SPentagramItem::loadFromXml(const std::string& filePath, const TiXmlElement* element) {
    // The base fills the description first; the text is replaced below only when the layout gives
    // its own "desc".
    ShopItem::loadFromXml(filePath, element);
    const std::string desc = xmlAttrString(element, "desc", "");
    if (desc.empty()) return;
    Config* config = widgetSettings();
    if (!config) return;
    // Only the low byte counts, so the maximum lies between 0 and 255.
    const std::uint32_t maximum = config->getUInt(cfg::kLightpowerMaxPower) & 0xFFu;
    // Each of the first two lights has its own setting; any other good uses the third one.
    const char* perKey = m_commodityName == "light1"   ? cfg::kLightpowerIncByRegularNew
                         : m_commodityName == "light2" ? cfg::kLightpowerIncByAdvancedNew
                                                       : cfg::kLightpowerOffDIncPower;
    std::uint32_t per = config->getUInt(perKey);
    // Guards the division below against 0. A maximum of 100 with 15 per use puts 6 into the text,
    // as the remainder is dropped.
    if (per <= 1) per = 1;
    if (auto* label = childAs<Label>(this, "description"))
        label->setText(false, safeFormat(localizeOrKey(desc), {maximum / per}));
}

bool SPentagramItem::isNotWorseLight() const {
    const auto* light = dynamic_cast<const CommodityLight*>(m_commodity);
    // A good that is not a light has nothing to compare, so it is bought without the warning.
    if (!light) return true;
    Config* config = widgetSettings();
    // An equal kind counts as not worse. Without settings the comparison is with 0, which every
    // kind passes.
    return light->kind() >= (config ? config->getUInt(cfg::kInitgameParamsLightType) : 0);
}

void SPentagramItem::buttonClicked(KButton* button) {
    // The warning comes instead of the normal question, which follows only after a yes.
    if (button && button->getName() == "buy" && !isNotWorseLight()) {
        if (WidgetHost* ui = host())
            ui->showMessageBox(this, kWorseLightDialog, "SHOP_CONFIRM_PURCHASE_WORST_PENTAGRAM", "MESSAGEBOX_YES",
                               "MESSAGEBOX_NO");
        return;
    }
    ShopItem::buttonClicked(button);
}

void SPentagramItem::dialogDidClose(Dialog* dialog, int dialogId) {
    if (dialogId == kWorseLightDialog) {
        // A yes to the warning buys nothing yet: it sets the flag, and the return keeps this box
        // away from answer() in the base class.
        if (isMessageBox(dialog) && messageBoxResult(dialog) == kMessageBoxLeft) m_confirmedWorse = true;
        return;
    }
    ShopItem::dialogDidClose(dialog, dialogId);
}

void SPentagramItem::update(double dtMs) {
    ShopItem::update(dtMs);
    if (!m_confirmedWorse) return;
    // Cleared before the box is opened, so one yes opens one box. Opening it here rather than in
    // dialogDidClose() keeps it out of the closing of the warning.
    m_confirmedWorse = false;
    // This box has an id of its own, so its answer takes the normal way through
    // ShopItem::dialogDidClose() to answer().
    showItemBox(buyQuestionText(), "MESSAGEBOX_YES", kFollowingBuyDialog, "MESSAGEBOX_NO", true);
}

void registerShopItemClasses(Factory& registry) {
    // Each row ties a registry name to the creator of one class; a further kind of item needs its
    // own row.
    static const FactoryRow rows[] = {
        {"ShopItem", &factoryCreate<ShopItem>},
        {"SPentagramItem", &factoryCreate<SPentagramItem>},
    };
    runFactoryRows(rows, registry);
}
