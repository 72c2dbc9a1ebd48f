/*
 * Drives the light box from its appearance to its closing. Each appearance reads the configuration
 * and the price of unlimited light, binds the layout's widgets by name and asks whether an
 * advertisement can be shown; the answer arrives through onEvent, which stores the flag and lets
 * updateButtonStates rearrange the tiles. Every frame rewrites the texts from the pentagram's
 * current values and closes the box at a full meter. Clicks end in buttonClicked, which closes,
 * buys or asks for an advertisement and reports what was pressed. All light is shown and compared
 * in whole elements, so leftover points below one element count for nothing.
 */
#include "shop/screens/MessageBoxPentagram.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/Config.h"
#include "core/ConfigKeys.h"
#include "core/EventNames.h"
#include "core/JsonDocument.h"
#include "core/JsonNode.h"
#include "core/SharedConstants.h"
#include "core/TimeFormat.h"
#include "core/Wallet.h"
#include "GameFlow/GameFlow.h"
#include "game/Pentagram.h"
#include "kit/ofLog.h"
#include "progress/AdHintListener.h"
#include "shop/model/AdGlowListener.h"
#include "shop/model/BonusChecker.h"
#include "shop/model/BonusPack.h"
#include "shop/model/CommodityClasses.h"
#include "shop/model/CommodityManager.h"
#include "shop/screens/CommodityWidgets.h"
#include "ui/KButton.h"
#include "ui/Label.h"
#include "ui/WidgetHost.h"

namespace {

// setButton writes this state and buttonClicked compares against it, so both must use the same
// text.
constexpr char kDisabled[] = "disabled";
constexpr int kMaxCount = 100;  // elements' worth: more than any meter holds

// The light quantities the box shows and compares, as bytes (the meter's maximum is at most 255).
unsigned byteOf(unsigned value) { return std::min(value, 255u); }
// A power per element of 0 counts as 1, so the title and the full test never divide by 0.
unsigned perElement() { return std::max(1u, byteOf(Pentagram::getPowerPerNewElement())); }

// An integer or a float truncated toward zero; any other value 0. ok is false for those.
long long numberOf(const JsonNode& node, bool& ok) {
    ok = true;
    if (node.type() == JSON_INT) return node.getInt();
    if (node.type() == JSON_FLOAT) {
        // Truncation comes before the sign is judged: 3.9 gives 3, and -0.5 gives 0, which counts
        // as a valid 0 and not as a negative number.
        const double value = std::trunc(static_cast<double>(node.getFloat()));
        // The range is tested first because casting a double that the integer type cannot hold is
        // undefined behaviour.
        if (std::isfinite(value) && std::fabs(value) < 2147483648.0) return static_cast<long long>(value);
        return value < 0 ? -1 : 2147483647;
    }
    ok = false;
    return 0;
}

void setLabel(Widget& box, const char* name, const std::string& text) {
    if (auto* label = dynamic_cast<Label*>(box.findChild(name, true))) label->setText(false, text);
}

void setButton(KButton* button, bool enabled) {
    if (!button) return;
    button->setState(enabled ? std::string() : std::string(kDisabled));
    const unsigned options = button->getOptions();
    // Only the press-effects bit changes; the other options the layout gave the button stay as
    // they are.
    button->setOptions(enabled ? options | KButton::kPressEffectsOption : options & ~KButton::kPressEffectsOption);
}

}  // namespace

PentagramBoxConfig readPentagramBoxConfig(const std::string& text) {
    PentagramBoxConfig config;
    // An unset configuration is an ordinary case and keeps the defaults without an error in the
    // log.
    if (text.empty()) return config;
    JsonDocument json(text);
    // A text that fails to parse gets a node without a value, so it leaves through the same branch
    // as a root that is an array or a number.
    JsonNode root = json.failed() ? JsonNode(nullptr, &json) : json.rootNode();
    if (root.type() != JSON_OBJECT) {
        ofLogError("MessageBoxPentagram") << cfg::kMessageBoxPentagramConfig2 << ": not a JSON object, defaults kept";
        return config;
    }
    // Reads one member within 0..most. A missing key gives the fallback silently. A value that is
    // no number is logged but still passes the range checks as 0, so "4" in quotes sells 0
    // elements, while -4 keeps the default and 250 becomes 100.
    auto read = [&](const char* key, long long fallback, long long most) -> long long {
        JsonNode member = root.child(key);
        if (!member) return fallback;
        bool ok = true;
        const long long value = numberOf(member, ok);
        if (!ok) ofLogError("MessageBoxPentagram") << cfg::kMessageBoxPentagramConfig2 << ": \"" << key << "\" is no number, 0 used";
        if (value < 0) {
            ofLogError("MessageBoxPentagram") << cfg::kMessageBoxPentagramConfig2 << ": \"" << key << "\" is negative, "
                                              << fallback << " kept";
            return fallback;
        }
        if (value > most) {
            ofLogError("MessageBoxPentagram") << cfg::kMessageBoxPentagramConfig2 << ": \"" << key << "\" above " << most;
            return most;
        }
        return value;
    };
    config.glowCount = static_cast<int>(read("button_1_glow", config.glowCount, kMaxCount));
    config.glowBuyCount = static_cast<int>(read("button_2-glow", config.glowBuyCount, kMaxCount));
    config.glowBuyPrice = static_cast<std::uint32_t>(read("button_2-mana", config.glowBuyPrice, 2147483647));
    return config;
}

MessageBoxPentagram::MessageBoxPentagram() : KMessageBox(kLayout) {}

MessageBoxPentagram::~MessageBoxPentagram() {
    // A box destroyed while still shown has not run didDisappear; its address would stay on the
    // bus and the next answer would go to a dead object.
    if (EventManager::exists()) EventManager::instance().removeListenerFromAll(this);
}

// The order counts: configuration and price are read before setTexts prints them, and the buttons
// and tiles are bound before updateButtonStates moves them.
void MessageBoxPentagram::willAppear() {
    // Its buttons and their captions are the layout's.
    setButtonMode(kButtonsAsLayout);
    KMessageBox::willAppear();
    Config* settings = widgetSettings();
    m_config = readPentagramBoxConfig(settings ? settings->getString(cfg::kMessageBoxPentagramConfig2) : std::string());
    CommodityManager* goods = shopCommodities(host());
    Commodity* unlimited = goods ? goods->getCommodity("light3") : nullptr;
    m_unlimitedPrice = unlimited ? unlimited->getInfo().getPrice() : 0;
    setTexts();
    updateTimeTexts();
    AdGlowListener::instance();
    setButtonDelegate(this, true);
    // Subscribed before requestAdPresence below, so that an answer sent from within that call is
    // heard too.
    widgetEvents().addListener(kEventAdPresenceResponse, this);
    m_adButton = dynamic_cast<KButton*>(findChild("button_1", true));
    m_adBottomButton = dynamic_cast<KButton*>(findChild("button_bottom", true));
    m_close = dynamic_cast<KButton*>(findChild("close", true));
    if (m_close) m_close->setVisible(false);
    for (int i = 0; i < 4; ++i) {
        m_tiles[i] = findChild("tile_" + std::to_string(i + 1), true);
        // Read once only, because updateButtonStates moves these tiles. With places 0, 100, 200,
        // 300 a second reading after a shift would find tile 2 at 50 and take that for its layout
        // place.
        if (!m_tilesPlaced && m_tiles[i]) m_tileX[i] = m_tiles[i]->getPosition().x;
    }
    m_tilesPlaced = true;
    // The same box may appear many times, so the last visit's answers are dropped. This must
    // precede the request, or it could wipe out a fresh answer.
    m_adAvailable = false;
    m_adClicked = false;
    m_tickTimer = kTickSeconds;
    // With both flags cleared the box starts in its form without an advertisement, and changes
    // when an answer says otherwise.
    updateButtonStates();
    requestAdPresence();
    report({"open"});
}

void MessageBoxPentagram::didDisappear() {
    widgetEvents().removeListenerFromAll(this);
    KMessageBox::didDisappear();
}

// With 3 points per element and a maximum of 14, power 2 is empty, 7 is some (2 of 4) and 12 is
// already full, since 14 / 3 is also 4. The empty test comes first, so a maximum below one element
// reads as empty, not full.
MessageBoxPentagram::Meter MessageBoxPentagram::meter() {
    const unsigned element = perElement();
    const unsigned points = byteOf(Pentagram::getPower()) / element;
    if (points == 0) return Meter::kEmpty;
    return points >= byteOf(Pentagram::getMaxPower()) / element ? Meter::kFull : Meter::kSome;
}

void MessageBoxPentagram::setTexts() {
    const unsigned element = perElement();
    setLabel(*this, "title",
             std::to_string(byteOf(Pentagram::getPower()) / element) + "/" +
                 std::to_string(byteOf(Pentagram::getMaxPower()) / element));
    // The box also opens from the status bar's light button, with light left or full.
    static constexpr const char* kHeadings[] = {"PENTAGRAM_BOX_TITLE", "PENTAGRAM_BOX_TITLE_SOME", "PENTAGRAM_BOX_TITLE_FULL"};
    static constexpr const char* kInfos[] = {"PENTAGRAM_NO_LIGHT", "PENTAGRAM_SOME_LIGHT", "PENTAGRAM_FULL_LIGHT"};
    // The values of Meter index both tables, so the enum and the tables must keep the same order.
    const auto at = static_cast<std::size_t>(meter());
    for (const auto& [name, key] : {std::pair{"heading", kHeadings[at]}, std::pair{"info", kInfos[at]}})
        if (auto* label = dynamic_cast<Label*>(findChild(name, true))) label->setText(true, key);
    setLabel(*this, "button_2_text", std::to_string(m_config.glowBuyPrice));
    setLabel(*this, "button_3_text", std::to_string(m_unlimitedPrice));
    setLabel(*this, "button_1_desc", "+" + std::to_string(m_config.glowCount));
    setLabel(*this, "button_bottom_desc", "+" + std::to_string(m_config.glowCount));
    setLabel(*this, "button_2_desc", "+" + std::to_string(m_config.glowBuyCount));
}

void MessageBoxPentagram::updateTimeTexts() {
    GameFlow* flow = widgetGameFlow();
    // Without a game flow the time counts as 0, which blanks both labels.
    const std::int64_t left = flow ? flow->getPentagram().getTimeToNextPoint() : 0;
    const std::string text = left > 0 ? formatTimeSpan(standardTimeFormat(), left) : std::string();
    setLabel(*this, "time", text);
    setLabel(*this, "button_4_text", text);
}

void MessageBoxPentagram::updateButtonStates() {
    setButton(m_adButton, m_adAvailable);
    setButton(m_adBottomButton, m_adAvailable);
    if (m_adButton) m_adButton->setVisible(m_adAvailable);
    if (m_adBottomButton) m_adBottomButton->setVisible(m_adAvailable);
    // Without the advertisement's tile the other three move half a tile's step to the left.
    const float shift = m_tiles[0] && m_tiles[1] && !m_adAvailable ? (m_tileX[1] - m_tileX[0]) / 2 : 0.0f;
    // With tiles at 0, 100, 200, 300 the shift is 50 and the remaining three stand at 50, 150,
    // 250, around the same middle as the four. Positions are worked out from the stored layout
    // places, so repeated calls do not add up.
    if (m_tiles[0]) m_tiles[0]->setVisible(m_adAvailable);
    for (int i = 1; i < 4; ++i)
        if (m_tiles[i]) m_tiles[i]->setPosition(m_tileX[i] - shift, m_tiles[i]->getPosition().y);
    if (m_close) m_close->setVisible(!m_adAvailable || m_adClicked);
}

void MessageBoxPentagram::requestAdPresence() { requestGlowAdPresence(); }

bool MessageBoxPentagram::onEvent(Event* event) {
    if (!event || event->name != kEventAdPresenceResponse) return false;
    // Only the event's name is checked, not who asked, so an answer to another widget's question
    // updates this box as well.
    const auto* record = eventParamAs<const AdPresenceRequest>(event->param2);
    if (!record) return false;
    m_adAvailable = record->flag;
    updateButtonStates();
    return false;
}

void MessageBoxPentagram::update(double dtMs) {
    KMessageBox::update(dtMs);
    setTexts();
    updateTimeTexts();
    // The dismissing test keeps a box that is already closing from being dismissed again on each
    // frame.
    if (widgetSettings() && !isDismissing()) {  // the power is read from the settings
        const unsigned element = perElement();
        if (byteOf(Pentagram::getPower()) / element == byteOf(Pentagram::getMaxPower()) / element) dismiss();
    }
    // The question goes out on the frame after the timer runs down, and the overshoot is not
    // carried over: at 16 ms a frame it is asked every 64 frames, 1.024 s.
    if (m_tickTimer > 0) {
        m_tickTimer -= static_cast<float>(dtMs / 1000.0);
    } else {
        m_tickTimer = kTickSeconds;
        requestAdPresence();
        updateButtonStates();
    }
}

// The event carries the address of the caller's vector, which may be a temporary as in willAppear,
// so a listener must read or copy it during the call.
void MessageBoxPentagram::report(const std::vector<std::string>& texts) {
    sendNamedEvent(widgetEvents(), kEventMessageboxPentagramOpen, toEventParam(this), toEventParam(&texts));
}

void MessageBoxPentagram::buyForMana(bool unlimited, std::vector<std::string>& texts) {
    const std::uint32_t price = unlimited ? m_unlimitedPrice : m_config.glowBuyPrice;
    CommodityManager* goods = shopCommodities(host());
    Commodity* mana = goods ? goods->getCommodity("mana") : nullptr;
    // Unlimited mana pays too, its count kept.
    if (!Wallet(mana, widgetSettings()).spend(price)) {
        // The added text lets the report in buttonClicked tell a trip to the bank from a purchase.
        texts.push_back("go_to_ShopMoney");
        dismiss();
        if (WidgetHost* ui = host()) ui->switchLayout(kLayoutShopMoney, "");
        return;
    }
    if (!unlimited) {
        // Worked out in 64 bits so that neither product nor sum wraps before the limit is applied.
        // With 3 points per element and a count of 4, power 7 becomes 19 in the call to setPower.
        const std::uint64_t gained = static_cast<std::uint64_t>(Pentagram::getPowerPerNewElement()) *
                                     static_cast<unsigned>(m_config.glowBuyCount);
        Pentagram::setPower(static_cast<unsigned>(std::min<std::uint64_t>(Pentagram::getPower() + gained, 0xFFFFFFFFu)));
        dismiss();
        return;
    }
    dismiss();
    Pentagram::setPower(Pentagram::getMaxPower());
    Commodity* light = goods ? goods->getCommodity("light3") : nullptr;
    BonusPack pack;
    if (light) pack.addItem(light, 1, true);
    // Without a bonus checker the pack is applied directly, so the paid light is granted without a
    // box. fillUnlimited has to come after either path, or the grant would undo it.
    if (BonusChecker* checker = hostBonusChecker(host()))
        checker->showBonusBox(nullptr, &pack, "SHOP_INAPP_SUCCESS_MESSAGE", nullptr);
    else
        pack.apply(false);
    // One unit of the unlimited light sets the meter to 1 (a light's add): the light bought is full.
    if (auto* unlimitedLight = dynamic_cast<CommodityLight3*>(light)) unlimitedLight->fillUnlimited();
}

void MessageBoxPentagram::buttonClicked(KButton* button) {
    // Clicks during the closing are dropped; otherwise a quick second tap on "button_2" could pay
    // twice.
    if (!button || isDismissing()) return;
    const std::string name = button->getName();
    std::vector<std::string> texts = {name};
    const bool adButton = name == "button_1" || name == "button_bottom";
    if (adButton) {
        // Leaves before report, so a tap on a disabled button sends no event at all.
        if (button->getState() == kDisabled) return;
    } else if (name == "close") {
        dismiss();
    } else if (name == "button_2" || name == "button_3") {
        buyForMana(name == "button_3", texts);
    } else if (name == "button_4") {
        if (button->getState() == kDisabled) return;
        dismiss();
    }
    // Reported after the action because buyForMana may have added to the texts.
    report(texts);
    if (!adButton) return;
    // With the default configuration this is "glow:1". No light is added here; the event only
    // passes on the amount, and the box stays open.
    const std::string glow = "glow:" + std::to_string(m_config.glowCount);
    sendNamedEvent(widgetEvents(), kEventAdGlowClicked, 0, toEventParam(&glow));
    // The close button appears at the next updateButtonStates, which the next answer or tick
    // brings.
    m_adClicked = true;
}
