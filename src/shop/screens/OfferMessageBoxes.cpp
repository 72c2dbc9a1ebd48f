/*
 * Drives two offer boxes from product settings that name a "what" and a "bonus" pack, turned into
 * mana amounts through the commodity manager. The first box fills its labels once and switches to
 * the bank layout unless it was closed. The second is a small state machine: a countdown timer and
 * the buttons all end in dismiss(), which works only in the second look, and an accepted offer is
 * bought by a command sent after the box has disappeared.
 */
#include "shop/screens/OfferMessageBoxes.h"

#include <cstdio>
#include <utility>

#include "core/Command.h"
#include "core/Config.h"
#include "core/DialogDelegate.h"
#include "core/IApplication.h"
#include "core/JsonDocument.h"
#include "core/JsonNode.h"
#include "core/Localization.h"
#include "core/TimeFormat.h"
#include "shop/model/AutoOffers.h"
#include "shop/model/BonusPack.h"
#include "shop/model/CommodityManager.h"
#include "shop/screens/CommodityWidgets.h"
#include "ui/KButton.h"
#include "ui/Label.h"
#include "ui/WidgetHost.h"

namespace {

constexpr char kShopMoney[] = "ShopMoney";

struct Packs {
    std::string what, bonus;
};

// The setting is JSON text. Without settings or a parsed root both names are empty, and manaOf()
// counts an empty name as 0 mana.
Packs packsOf(const std::string& key) {
    Config* config = appConfig();
    JsonDocument doc(config ? config->getString(key) : std::string());
    if (!doc.root()) return {};
    JsonNode root = doc.rootNode();
    return {root.child("what").getString(), root.child("bonus").getString()};
}

std::uint32_t manaOf(const WidgetHost* host, const std::string& pack) {
    CommodityManager* goods = shopCommodities(host);
    const BonusPack* found = goods && !pack.empty() ? goods->getBonusPack(pack) : nullptr;
    return found ? found->getItemAmount("mana") : 0;
}

std::string decimal(std::uint64_t value) {
    char text[32];
    // A 64-bit value takes at most 20 digits, so 32 characters leave room for the terminator.
    std::snprintf(text, sizeof text, "%lu", static_cast<unsigned long>(value));
    return text;
}

// The child is searched at any depth; one that is missing or is not a Label is skipped, so a
// layout may leave labels out.
void setLabel(Widget* box, const char* name, const std::string& text, bool translate = false) {
    if (auto* label = dynamic_cast<Label*>(box->findChild(name, true))) label->setText(translate, text);
}

void showChild(Widget* box, const char* name, bool visible) {
    if (Widget* child = box->findChild(name, true)) child->setVisible(visible);
}

// The same object supplies the offer's end, so onTimer() subtracts times of one source.
std::int64_t wallNow() { return AutoOffers::instance().now(); }

}  // namespace

// --- MessageBoxX2 -----------------------------------------------------------------------------------

MessageBoxX2::MessageBoxX2(const std::string& layoutPath, std::string key)
    : KMessageBox(layoutPath), m_key(std::move(key)) {}

MessageBoxX2::~MessageBoxX2() = default;

void MessageBoxX2::willAppear() {
    KMessageBox::willAppear();
    setButtonDelegate(this, true);
    AutoOffers& offers = AutoOffers::instance();
    // For another kind of offer the labels keep the text the layout gave them.
    if (offers.getOfferBonusType(m_key) != kOfferInappManaX2) return;
    const Packs packs = packsOf(m_key);
    CommodityManager* goods = shopCommodities(host());
    // The pack is looked up before writing, because manaOf() gives 0 for an unknown pack and the
    // label would then show "0".
    if (goods && goods->getBonusPack(packs.what)) setLabel(this, "old_price", decimal(manaOf(host(), packs.what)));
    const std::string doubled = offers.x2PackName(packs.what);
    if (goods && goods->getBonusPack(doubled)) {
        setLabel(this, "new_price", decimal(manaOf(host(), doubled)));
        setLabel(this, "new_price_shadow", decimal(manaOf(host(), doubled)));
    }
    setLabel(this, "sale", "Bonus 100%");
}

void MessageBoxX2::buttonClicked(KButton* button) {
    // A further press while the box is already going away must not switch the layout a second
    // time.
    if (!button || isDismissing()) return;
    KMessageBox::buttonClicked(button);
    KMessageBox::dismiss();
    // Read only after the base has handled the click, since the result tells the close button from
    // the others.
    if (getResult() != kMessageBoxClosed)
        if (WidgetHost* ui = host()) ui->switchLayout(kShopMoney, "");
}

// --- MessageBoxMinP ---------------------------------------------------------------------------------

MessageBoxMinP::MessageBoxMinP(const std::string& layoutPath, std::string pressedKey, std::string offeredKey)
    : KMessageBox(layoutPath), m_offeredKey(std::move(offeredKey)), m_pressedKey(std::move(pressedKey)) {}

MessageBoxMinP::~MessageBoxMinP() = default;

void MessageBoxMinP::willAppear() {
    KMessageBox::willAppear();
    // The check keeps a box that appears again from being scheduled twice. The scheduler takes
    // seconds, so 100 ms becomes 0.1.
    if (SchedulerTime* scheduler = widgetScheduler(host()); scheduler && !scheduler->isScheduled(this))
        scheduler->schedule(this, static_cast<float>(kTickMs / 1000.0), -1);
    setButtonDelegate(this, true);
    applyLook();
    m_timeLabel = dynamic_cast<Label*>(findChild("time", true));
    // Fills the label at once instead of after the first tick. It has to follow the label search,
    // since onTimer() returns early without a label.
    onTimer(0);
}

void MessageBoxMinP::applyLook() {
    showChild(this, "redtape", m_secondLook);
    showChild(this, "content_red", m_secondLook);
    showChild(this, "bluetape", !m_secondLook);
    showChild(this, "content_blue", !m_secondLook);
    setLabel(this, "text_close_button", m_secondLook ? "MESSAGEBOX_NO2_SUPER_OFFER" : "MESSAGEBOX_NO_SUPER_OFFER", true);
    setLabel(this, "text_name", m_secondLook ? "MESSAGEBOX_MINP_NAME_2" : "MESSAGEBOX_MINP_NAME_1", true);
    // The amounts below belong to the first look only; the second just swaps tapes, contents and
    // texts.
    if (m_secondLook) return;
    const Packs offered = packsOf(m_offeredKey);
    // Widened before adding, so two 32-bit amounts cannot wrap. A "what" pack of 500 mana and a
    // "bonus" pack of 100 show 600, while "mana_old" counts the pressed product's "what" pack
    // alone.
    const std::uint64_t offeredMana = std::uint64_t{manaOf(host(), offered.what)} + manaOf(host(), offered.bonus);
    setLabel(this, "mana_new", decimal(offeredMana));
    // The translation is a format of one text argument; a broken one cannot misread it.
    setLabel(this, "text_info", localizeFormat("MESSAGEBOX_MINP_INFO_1", {decimal(offeredMana)}));
    setLabel(this, "mana_old", decimal(manaOf(host(), packsOf(m_pressedKey).what)));
}

void MessageBoxMinP::onTimer(double /*elapsedMs*/) {
    if (!m_timeLabel) return;
    const std::int64_t left = AutoOffers::instance().getOfferEnd(m_offeredKey) - wallNow();
    // At the end of the offer this asks to close on each tick. In the first look dismiss() ignores
    // it and the box stays; in the second the box closes.
    if (left <= 0) buttonClicked(nullptr);
    m_timeLabel->setText(false, formatTimeSpan(standardTimeFormat(), left, m_timeLabel->getTextColor()));
}

void MessageBoxMinP::buttonClicked(KButton* button) {
    if (!button) {
        dismiss();
        return;
    }
    const std::string& name = button->getName();
    // Returns before the final branch, which would treat this name as a close request.
    if (name == "area_update_button") return;
    if (name == "ok_button") {
        // Must be set before dismiss(), which would otherwise ignore the press. The look is not
        // redrawn, as the box is closing; m_accepted makes didDisappear() buy.
        m_secondLook = true;
        m_accepted = true;
        dismiss();
    } else if (name == "close_button") {
        // The first press only turns the box to its second look; the next one closes it with the
        // closed result.
        if (!m_secondLook) {
            m_secondLook = true;
            applyLook();
        } else {
            m_result = kMessageBoxClosed;
            dismiss();
        }
    } else {
        // Other buttons do nothing in the first look and close the box in the second.
        dismiss();
    }
}

void MessageBoxMinP::dismiss() {
    if (!m_secondLook) return;
    KMessageBox::dismiss();
    if (SchedulerTime* scheduler = widgetScheduler(host())) scheduler->cancel(this);
}

void MessageBoxMinP::didDisappear() {
    // The base lets the backdrop go and hands the box back; the purchase comes after.
    const bool accepted = m_accepted;
    // Copied before the base call, so nothing below it depends on the members of a box already
    // handed back.
    const std::string offered = m_offeredKey;
    // Cleared so that one acceptance leads to one purchase, even if the box is shown again.
    m_accepted = false;
    // dismiss() cancels the timer too; this covers a box that disappears without passing through
    // it.
    if (SchedulerTime* scheduler = widgetScheduler(host())) scheduler->cancel(this);
    KMessageBox::didDisappear();
    if (accepted) widgetCommands().dispatch(Command("buy_energy", {offered}, ""));
}
