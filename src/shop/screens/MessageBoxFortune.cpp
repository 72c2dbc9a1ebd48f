/*
 * Runs a wheel of fortune from its configured slot table to the granted prize. On appearing it
 * parses the table, draws up to eight slots by weight and deals them to sectors. A click pays for
 * a spin, in mana or with the free spin's waiting time, and the winner is drawn before the wheel
 * turns; the animation only carries the table to that sector. Fixed physics steps from the frame
 * update end the spin and grant the prize, and leaving the screen early grants it at once. Win
 * counters, spin count and jackpot stars live in the settings and outlast the screen.
 */
#include "shop/screens/MessageBoxFortune.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/Command.h"
#include "core/Config.h"
#include "core/ConfigKeys.h"
#include "core/Device.h"
#include "core/EventNames.h"
#include "core/EventPayload.h"
#include "core/JsonDocument.h"
#include "core/JsonNode.h"
#include "core/LayoutValues.h"
#include "core/Localization.h"
#include "core/SafeFormat.h"
#include "core/TimeFormat.h"
#include "core/Wallet.h"
#include "kit/ofLog.h"
#include "platform/host/Clock.h"
#include "screens/menus/GalleryWidget.h"
#include "shop/model/BonusChecker.h"
#include "shop/model/BonusPack.h"
#include "shop/model/Commodity.h"
#include "shop/model/CommodityManager.h"
#include "shop/screens/CommodityWidgets.h"
#include "ui/AnimationPlayback.h"
#include "ui/Dialog.h"
#include "ui/Label.h"
#include "ui/WidgetHost.h"

namespace {

constexpr const char* kModule = "Fortune";
constexpr const char* kLastSaveSuffix = "_last_save";
constexpr float kPi = 3.14159265358979f;
constexpr float kTwoPi = 2.0f * kPi;
// Together with the shift, a stop lies from -10 to just under +30 degrees off the angle of its
// sector: 40 degrees wide, less than the 45 of a sector.
constexpr float kOffsetHalfRange = 0.3490658f;            // 20 degrees either way
constexpr float kOffsetShift = 0.17453292519943295f;      // 10 degrees into the sector
constexpr float kArrowStartDegrees = -5.4f;
constexpr float kHalfPeg = 0.19634954084936207f;          // 11.25 degrees
constexpr float kPegInterval = 0.7853982f;                // 45 degrees
constexpr float kArrowReach = 0.966643893412244f;         // beyond this a peg no longer catches the arrow
constexpr float kPegGrip = 0.3490658503988659f;
constexpr float kPegCentre = 0.39269908169872414f;

std::string settingText(const Config* config, const char* key) {
    return config ? config->getString(key) : std::string();
}
// Without a config each number reads as 0 and each store does nothing, so callers need no check of
// their own.
std::uint32_t settingNumber(const Config* config, const char* key) {
    return config ? config->getUInt(key) : 0;
}
void storeNumber(Config* config, const char* key, std::uint32_t value) {
    if (config) config->setUInt(key, value);
}
void storeText(Config* config, const std::string& key, const std::string& value) {
    if (config) config->setString(key, value);
}

// Null when the parent is null, the child is missing or it has another type. Lookups can therefore
// be nested, and the caller tests just the final result.
template <class T>
T* childAs(Widget* parent, const std::string& name) {
    return parent ? dynamic_cast<T*>(parent->findChild(name, true)) : nullptr;
}

void setShown(Widget* parent, const char* name, bool visible) {
    if (Widget* widget = parent ? parent->findChild(name, true) : nullptr) widget->setVisible(visible);
}

// Assigned only when it differs, so an unchanged wheel costs no new matrix.
void rotateTo(Widget* widget, float degrees) {
    if (!widget) return;
    normalizeAngle(degrees);
    if (widget->getTransform().rotation() != degrees) widget->setRotation(degrees);
}

bool isNumber(const JsonNode& node) { return node.type() == JSON_INT || node.type() == JSON_FLOAT; }

// The number of a slot member: integers as they are, floats truncated toward zero, clamped to
// 0..kMaxSlotNumber (logged); notNumber when the member is something else.
std::int32_t slotNumber(const JsonNode& node, std::int32_t notNumber, const std::string& slot) {
    // Truncation comes before the range check, so a float 2.7 becomes 2 without a log line, while
    // -3 becomes 0 and is logged.
    if (!isNumber(node)) return notNumber;
    const double value = node.type() == JSON_INT ? static_cast<double>(node.getInt()) : std::trunc(node.getFloat());
    const double clamped = std::clamp(value, 0.0, static_cast<double>(MessageBoxFortune::kMaxSlotNumber));
    if (clamped != value)
        ofLogError(kModule) << cfg::kFortuneWheelSlots << ": \"" << node.name() << "\" of the slot \"" << slot
                            << "\" is " << value << "; " << static_cast<std::int32_t>(clamped) << " is used";
    return static_cast<std::int32_t>(clamped);
}

// Writes the statistics texts exactly as the statistics service reads them:
// {"a" : "1" , "b" : "2"}.
class StatText {
public:
    StatText& add(const std::string& key, const std::string& value) {
        // The first pair opens the brace, later ones add the separator. The closing brace is left
        // to str(), which changes nothing, so pairs can still be added after a call to it.
        m_text += m_text.empty() ? "{" : " , ";
        m_text += quoted(key) + " : " + quoted(value);
        return *this;
    }
    std::string str() const { return m_text.empty() ? "{}" : m_text + "}"; }

private:
    static std::string quoted(const std::string& text) {
        std::string out = "\"";
        for (char c : text) {
            // Quotes and backslashes get a backslash in front; control characters are dropped. The
            // cast matters where char is signed: bytes from 0x80 up would compare as negative and
            // non-ASCII text would vanish.
            if (c == '"' || c == '\\') out += '\\';
            if (static_cast<unsigned char>(c) >= 0x20) out += c;
        }
        return out + "\"";
    }
    std::string m_text;
};

// The built-in slot table, for a configured text that does not parse.
std::string builtInSlots() {
    // Uses a Config of its own, so fetching the default does not touch the player's settings.
    Config defaults;
    defaults.setDefaults();
    return defaults.getString(cfg::kFortuneWheelSlots);
}

// Makes the member an empty object when it is something else (a hand-edited save).
JsonNode objectMember(JsonNode parent, const std::string& key) {
    JsonNode node = parent.addChild(key, JSON_OBJECT);
    if (node && node.type() != JSON_OBJECT) node.setType(JSON_OBJECT);
    return node;
}

}  // namespace

// --- Free functions ----------------------------------------------------------------------------

int pickWeightedIndex(const std::vector<std::int32_t>& weights, host::CrtRandom& random) {
    // Lays the weights end to end and finds the stretch that holds the draw. With weights 10, 30,
    // 60 the sum is 100; a random 16384 gives r = 50, which falls in [40, 100), so index 2.
    // Negative weights count as 0. The result is -1 for an empty list, when no weight is positive,
    // or if float rounding leaves r outside each stretch. The 64-bit sum keeps large weights from
    // overflowing.
    std::int64_t sum = 0;
    for (std::int32_t w : weights) sum += std::max(0, w);
    if (sum == 0) return -1;
    const float r = static_cast<float>(random.next()) / 32768.0f * static_cast<float>(sum);
    float c = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        const float w = static_cast<float>(std::max(0, weights[i]));
        // A half-open range: a weight of 0 has an empty stretch and can never be picked.
        if (c <= r && r < c + w) return static_cast<int>(i);
        c += w;
    }
    return -1;
}

// Follows a sine from its lowest to its highest point, so t = 0 gives start and t = 1 gives end
// with no speed left. The power 0.36 moves most of the way to the beginning: at t = 0.5 the wheel
// has already covered about 88 percent.
float easeSpin(float start, float end, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return start + (end - start) * (std::sin((std::pow(t, 0.36f) - 0.5f) * kPi) + 1.0f) * 0.5f;
}

// The remainder keeps the sign of x: 100 by 45 gives 10, -50 by 45 gives -5. m must be positive.
float signedRemainder(float x, float m) {
    const float sign = x > 0 ? 1.0f : x < 0 ? -1.0f : 0.0f;
    return x - sign * std::floor(std::fabs(x) / m) * m;
}

// --- The wheel ---------------------------------------------------------------------------------

MessageBoxFortune::MessageBoxFortune() : m_sectors(kWheelSize, 0), m_random(1) {
    // m_sectors is a permutation of the sector numbers from the start; buildWheel relies on
    // finding sector 1 in it.
    for (int i = 0; i < kWheelSize; ++i) m_sectors[static_cast<std::size_t>(i)] = i;
}

MessageBoxFortune::~MessageBoxFortune() = default;

// The layout's "countdown" label carries the format, or its localization key, as its text. It has
// to be picked up here, because refreshSpinButtons later overwrites that text with the formatted
// time.
void MessageBoxFortune::loadFromXml(const std::string& filePath, const TiXmlElement* element) {
    Layout::loadFromXml(filePath, element);
    // Set before the lookup, so a layout without the label, or with an unfit text, ends up with
    // the default.
    m_countdownFormat = kDefaultCountdownFormat;
    if (auto* label = childAs<Label>(this, "countdown")) {
        const std::string format = localizeOrKey(label->getText());
        if (formatFits(format, {"0"}))
            m_countdownFormat = format;
        else
            ofLogError(kModule) << filePath << ": the countdown text \"" << format
                                << "\" has no single %s for the time; \"" << kDefaultCountdownFormat << "\" is used";
    }
}

// Puts the wheel back to its start and builds it anew at each appearance. The order counts:
// settings are read, a changed table clears the progress, then the slots are parsed, and the
// random generator is seeded before anything is drawn.
void MessageBoxFortune::willAppear() {
    Layout::willAppear();
    setButtonDelegate(this, true);

    m_table = findChild("wheel_table", true);
    m_arrow = findChild("wheel_arrow", true);
    rotateTo(m_arrow, kArrowStartDegrees);
    // With m_table null canSpin stays false, so no spin can be bought on a layout that cannot show
    // one.
    if (!m_table) {
        ofLogError(kModule) << getLayoutFile() << ": no \"wheel_table\"; the wheel is not set up";
        return;
    }

    m_angle = m_previousAngle = m_arrowAngle = m_arrowVelocity = 0;
    m_spinning = m_stopped = false;
    m_selected = -1;
    refreshSpinButtons();
    rotateTo(m_table, 0);

    // readSlot and pickWheelSlots only append, so slots of an earlier appearance must go first.
    m_configured.clear();
    m_wheel.clear();
    const std::string slots = settingText(widgetSettings(), cfg::kFortuneWheelSlots);
    const std::string lastSaveKey = std::string(cfg::kFortuneWheelSlots) + kLastSaveSuffix;
    const std::string lastSave = settingText(widgetSettings(), lastSaveKey.c_str());
    m_spinCount = settingNumber(widgetSettings(), cfg::kFortuneSpinCount);
    m_spinSize = settingNumber(widgetSettings(), cfg::kFortuneSpinSize);
    // Win counters and spin count belong to one slot table. When its text differs from the one
    // last seen, they start over, along with the stars. This must happen before the stars are read
    // below, or the old number would stay on screen.
    if (slots != lastSave) {
        storeText(widgetSettings(), lastSaveKey, slots);
        resetProgress();
    }
    parseSlots(slots);

    // The order is reversed: "price_1" shows the payout for three stars, "price_3" the one for a
    // single star. parseSlots has just filled these values.
    for (auto [name, payout] : {std::pair{"price_1", m_mana3}, {"price_2", m_mana2}, {"price_3", m_mana1}})
        if (auto* label = childAs<Label>(findChild(name, true), "txt")) label->setText(false, std::to_string(payout));

    const std::uint32_t stars = settingNumber(widgetSettings(), cfg::kFortuneJackpotStars);
    if (stars > static_cast<std::uint32_t>(kMaxStars))
        ofLogError(kModule) << cfg::kFortuneJackpotStars << " is " << stars << "; " << kMaxStars << " are used";
    m_stars = static_cast<int>(std::min(stars, static_cast<std::uint32_t>(kMaxStars)));
    m_starsWidget = findChild("stars", true);
    showStars(m_stars);

    // pickWheelSlots and buildWheel both draw from this generator, so it has to be seeded first.
    m_random.seed(static_cast<std::uint32_t>(host::clock().wallSeconds()));
    pickWheelSlots();
    buildWheel();
}

// A spin still running is settled here. Collected stars are not paid: they stay in the settings
// and are shown again at the next appearance. Only the "back" command cashes them in early.
void MessageBoxFortune::willDisappear() {
    finishSpinNow();
    Layout::willDisappear();
}

void MessageBoxFortune::onBackPressed() { Layout::onBackPressed(); }

void MessageBoxFortune::finishSpinNow() {
    if (!m_spinning) return;
    // The spin is paid for and its winner drawn: leaving must not lose the prize.
    m_spinning = m_stopped = false;
    // The wheel jumps to where the spin would have ended, so it shows the sector that is granted.
    // m_spinning is already false at this point, as grantWin refuses to work while it is set.
    m_angle = m_previousAngle = m_targetAngle;
    rotateTo(m_table, -m_angle * 180.0f / kPi);
    grantWin();
}

// The time that passed is not used for the wheel: each call runs a fixed number of fixed steps, so
// the length of a spin on screen depends on the frame rate. The loop ends early once a step has
// granted the prize.
void MessageBoxFortune::update(double dtMs) {
    Layout::update(dtMs);
    refreshSpinButtons();
    for (int i = 0; i < kStepsPerFrame && m_spinning; ++i) stepPhysics(kStepMs);
}

// Settles everything before leaving. The running spin comes first, since it may add a star that
// payJackpot then pays out. The finishSpinNow in willDisappear finds nothing left to do
// afterwards.
bool MessageBoxFortune::handleCommand(const std::string& name, const std::vector<std::string>& /*params*/) {
    if (name != "back") return false;
    finishSpinNow();
    payJackpot();
    if (WidgetHost* ui = host()) ui->switchLayout("back", "crossfade");
    return true;
}

// Sends one spin event for each click with a button. The action stays "spin_disabled" unless a
// branch below replaces it, which also covers clicks during a spin and buttons with other names.
void MessageBoxFortune::buttonClicked(KButton* button) {
    if (!button) return;
    std::string action = "spin_disabled";
    const std::string& name = button->getName();
    const std::uint32_t now = static_cast<std::uint32_t>(host::clock().wallSeconds());
    // canSpin is asked before the payment, because startSpin silently returns while a spin runs
    // and the mana would already be gone.
    if (name == "spin" && canSpin()) {
        const std::uint32_t price = settingNumber(widgetSettings(), cfg::kFortuneSpinPrice);
        CommodityManager* goods = shopCommodities(host());
        Commodity* mana = goods ? goods->getCommodity("mana") : nullptr;
        if (Wallet(mana, widgetSettings()).spend(price)) {
            startSpin();
            action = "spin_buy";
        } else {
            // The offer to go to the shop is made only where purchases are possible. The other box
            // has its own id, which dialogDidClose ignores.
            Device* device = widgetDevice();
            if (WidgetHost* ui = host()) {
                if (device && device->hasInAppSupport())
                    ui->showMessageBox(this, kNoManaShopDialog, "SHOP_NO_MANA", "MESSAGEBOX_MORE", "MESSAGEBOX_CANCEL");
                else
                    ui->showMessageBox(this, kNoManaDialog, "SHOP_NO_MANA", "MESSAGEBOX_CANCEL", "");
            }
            action = "spin_no_money";
        }
    } else if (name == "spin_free" && canSpin()) {
        // The same strict test as in refreshSpinButtons, so button and click agree: with a
        // cooldown of 3600 seconds the spin is free from 3601 on, not at 3600.
        const std::uint32_t elapsed = now - settingNumber(widgetSettings(), cfg::kFortuneLastFreeSpinTime);
        if (elapsed > settingNumber(widgetSettings(), cfg::kFortuneFreeSpinCooldown)) {
            // The waiting time starts with the spin, not with its prize. A free-spin prize sets
            // the stored time to 0 later, in grantWin, and so overrides this value.
            storeNumber(widgetSettings(), cfg::kFortuneLastFreeSpinTime, now);
            startSpin();
            action = "spin_free";
        }
    }
    sendRecordEvent<std::string>(widgetEvents(), kEventFortuneSpin, 0, &action);
}

void MessageBoxFortune::dialogDidClose(Dialog* dialog, int dialogId) {
    // isMessageBox is checked before the result is read, since the dialog may be of another kind.
    if (dialogId != kNoManaShopDialog || !isMessageBox(dialog) || messageBoxResult(dialog) != kMessageBoxLeft) return;
    if (WidgetHost* ui = host()) ui->switchLayout("ShopMoney", "");
}

// A wheel that is not empty also guarantees that the index from chooseWinningSlot names a real
// slot.
bool MessageBoxFortune::canSpin() const { return m_table && !m_wheel.empty() && !m_spinning; }

std::int32_t MessageBoxFortune::jackpotPayout(int stars) const {
    switch (stars) {
        case 1: return m_mana1;
        case 2: return m_mana2;
        case 3: return m_mana3;
        default: return 0;
    }
}

// In [0, 1): the largest draw, 32767, gives about 0.99997, so a product with a sum stays below
// that sum.
float MessageBoxFortune::nextFraction() { return static_cast<float>(m_random.next()) / 32768.0f; }

// --- Slots -------------------------------------------------------------------------------------

void MessageBoxFortune::parseSlots(const std::string& text) {
    // Cleared because a table may leave these members out, and the values of the previous one must
    // not live on.
    m_mana1 = m_mana2 = m_mana3 = 0;
    m_chestPack.clear();
    auto document = std::make_unique<JsonDocument>(text);
    if (!document->root() || document->rootNode().type() != JSON_OBJECT) {
        ofLogError(kModule) << cfg::kFortuneWheelSlots << " is no JSON object ("
                            << (document->root() ? "not an object" : document->errorDescription())
                            << "); the built-in slots are used";
        // The failed document is replaced as a whole. If even the built-in table yields no root,
        // no slots are configured, the wheel stays empty and canSpin answers false.
        document = std::make_unique<JsonDocument>(builtInSlots());
        if (!document->root()) return;
    }
    for (JsonNode member : document->rootNode().children()) readSlot(member.name(), member);
}

// Turns one member of the table into a slot. A missing number keeps the default of FortuneSlot;
// one of the wrong type gets the fallback named in its line.
void MessageBoxFortune::readSlot(const std::string& name, const JsonNode& value) {
    if (name.empty() || value.type() != JSON_OBJECT) {
        ofLogError(kModule) << cfg::kFortuneWheelSlots << ": the slot \"" << name
                            << "\" is no object; it is left out";
        return;
    }
    FortuneSlot slot;
    slot.name = name;
    if (JsonNode n = value.child("quantity")) slot.quantity = slotNumber(n, 1, name);
    // The jackpot's own number is not used: once the member exists, the fixed weight takes its
    // place.
    if (JsonNode n = value.child("appear_prob"))
        slot.appearWeight = name == kJackpot ? kJackpotAppearWeight : slotNumber(n, 10, name);
    if (JsonNode n = value.child("choose_prob")) slot.chooseWeight = slotNumber(n, 10, name);
    // The payouts and the chest's pack belong to the whole wheel, not to the slot that names them.
    // Any slot may carry them, and the last one read wins.
    if (JsonNode n = value.child("mana1")) m_mana1 = slotNumber(n, 10, name);
    if (JsonNode n = value.child("mana2")) m_mana2 = slotNumber(n, 100, name);
    if (JsonNode n = value.child("mana3")) m_mana3 = slotNumber(n, 1000, name);
    if (JsonNode n = value.child("bonus_pack"))
        m_chestPack = n.type() == JSON_OBJECT || n.type() == JSON_ARRAY ? "free_bonus_smallest" : n.getString();
    m_configured.push_back(std::move(slot));
}

// Draws without putting back, so each configured entry lands on the wheel at most once. With fewer
// entries than sectors the wheel is simply shorter.
void MessageBoxFortune::pickWheelSlots() {
    for (int drawn = 0; drawn < kWheelSize && !m_configured.empty(); ++drawn) {
        std::vector<std::int32_t> weights;
        for (const FortuneSlot& slot : m_configured) weights.push_back(slot.appearWeight);
        // When the remaining weights are all 0 the draw returns -1; taking the first entry instead
        // keeps the wheel filling up.
        const int picked = std::max(0, pickWeightedIndex(weights, m_random));
        m_wheel.push_back(m_configured[static_cast<std::size_t>(picked)]);
        m_configured.erase(m_configured.begin() + picked);
    }
}

// Decides which sector shows which slot: m_sectors[k] is the sector of m_wheel[k]. The list is
// only ever swapped within itself, so no sector is used twice.
void MessageBoxFortune::buildWheel() {
    if (!m_table) return;
    for (int i = 0; i < kWheelSize; ++i) m_sectors[static_cast<std::size_t>(i)] = i;
    for (int i = 0; i < kWheelSize; ++i) {
        const int a = m_random.next() % kWheelSize;
        const int b = m_random.next() % kWheelSize;
        std::swap(m_sectors[static_cast<std::size_t>(a)], m_sectors[static_cast<std::size_t>(b)]);
    }
    // The first drawn slot (the jackpot, as a rule) always sits in sector 1.
    const auto one = std::find(m_sectors.begin(), m_sectors.end(), 1);
    // If the shuffle gave 3, 0, 1, ..., swapping the 1 to the front gives 1, 0, 3, ...; the other
    // sectors keep their places.
    std::iter_swap(one, m_sectors.begin());

    // Every sector's items are hidden first: a sector without a slot (fewer than eight) shows no
    // prize, also not the one it showed at an earlier appearance.
    for (int number = 0; number < kWheelSize; ++number)
        if (Widget* sector = m_table->findChild("slot_" + std::to_string(number), true))
            for (Widget* child : sector->getChildren())
                if (child) child->setVisible(false);
    for (std::size_t k = 0; k < m_wheel.size() && k < m_sectors.size(); ++k) {
        const FortuneSlot& slot = m_wheel[k];
        Widget* sector = m_table->findChild("slot_" + std::to_string(m_sectors[k]), true);
        if (!sector) continue;
        sector->setVisible(true);
        Widget* item = sector->findChild(slot.name, false);
        if (!item) {
            ofLogWarning(kModule) << getLayoutFile() << ": sector " << m_sectors[k] << " has no item \"" << slot.name
                                  << "\"";
            continue;
        }
        item->setVisible(true);
        // The counterpart of the target angle in startSpin: an item in sector 3 is turned by 135
        // degrees, and the table stops near -135, which brings it upright.
        rotateTo(item, 45.0f * static_cast<float>(m_sectors[k]));
        if (auto* label = childAs<Label>(item, "txt")) {
            const bool noAmount = slot.name == kJackpot || slot.name == kChest || slot.name == kSpin ||
                                  slot.name == "disable_repetitions";
            label->setText(false, noAmount ? std::string() : std::to_string(slot.quantity));
        }
    }
}

// Stars 1 to count are shown full, the rest empty; a count of 0 empties them all.
void MessageBoxFortune::showStars(int count) {
    if (!m_starsWidget) return;
    for (int i = 1; i <= kMaxStars; ++i) {
        Widget* star = m_starsWidget->findChild(safeFormat("star%d", {i}), true);
        if (!star) continue;
        setShown(star, "star_full", i <= count);
        setShown(star, "star_empty", i > count);
    }
}

// Moves the win counters between the saved JSON text and the slots on the wheel: load reads them,
// otherwise they are written. Either way the result is the sum over the wheel's slots only.
std::int64_t MessageBoxFortune::syncWinCounters(bool load) {
    JsonDocument read(settingText(widgetSettings(), cfg::kFortuneSaveCounter));
    const bool readable = read.root() && read.rootNode().type() == JSON_OBJECT;
    // An empty text is the normal state after resetProgress and is not logged.
    if (!read.root() && !settingText(widgetSettings(), cfg::kFortuneSaveCounter).empty())
        ofLogError(kModule) << cfg::kFortuneSaveCounter << " is no JSON object (" << read.errorDescription()
                            << "); the counters start at 0";
    JsonDocument empty("{}");
    // Saving starts from the stored document, so counters of slots that are not on this wheel
    // survive.
    JsonDocument& document = readable ? read : empty;
    const JsonNode root = document.rootNode();
    std::int64_t sum = 0;
    for (FortuneSlot& slot : m_wheel) {
        if (load) {
            const JsonNode counter = root.child(slot.counterKey()).child("counter");
            // A missing, negative or non-numeric counter counts as 0.
            slot.winCounter = isNumber(counter) ? std::max(0, counter.getInt()) : 0;
        } else if (JsonNode entry = objectMember(root, slot.counterKey())) {
            JsonNode counter = entry.addChild("counter", JSON_INT);
            if (counter && counter.type() != JSON_INT) counter.setType(JSON_INT);
            counter.setInt(slot.winCounter);
        }
        sum += slot.winCounter;
    }
    if (!load) storeText(widgetSettings(), cfg::kFortuneSaveCounter, root.toString());
    return sum;
}

// Clears the stored progress and m_spinCount, but not the winCounter of the slots in memory. Once
// a wheel exists, callers follow up with syncWinCounters(true), which reads the emptied text as
// zeros.
void MessageBoxFortune::resetProgress() {
    m_spinCount = 0;
    storeNumber(widgetSettings(), cfg::kFortuneSpinCount, 0);
    storeText(widgetSettings(), cfg::kFortuneSaveCounter, "");
    storeNumber(widgetSettings(), cfg::kFortuneJackpotStars, 0);
}

int MessageBoxFortune::chooseWinningSlot() {
    // The round is over once its wins reach the spin size; the counters are then loaded again as
    // zeros.
    if (syncWinCounters(true) >= static_cast<std::int64_t>(m_spinSize)) {
        resetProgress();
        syncWinCounters(true);
    }
    std::int64_t sum = 0;
    for (const FortuneSlot& slot : m_wheel) sum += std::max(0, slot.chooseWeight - slot.winCounter);
    // With no weight left the loop below matches nothing, and the clamp at the end settles on the
    // last slot.
    if (sum == 0) sum = 1;
    const double r = static_cast<double>(nextFraction()) * static_cast<double>(sum);
    double c = 0;
    int index = 0;
    for (const FortuneSlot& slot : m_wheel) {
        const double weight = std::max(0, slot.chooseWeight - slot.winCounter);
        if (weight > 0 && c <= r && r < c + weight) break;
        c += weight;
        ++index;
    }
    if (m_wheel.empty()) return 0;
    return std::clamp(index, 0, static_cast<int>(m_wheel.size()) - 1);
}

// --- The spin ----------------------------------------------------------------------------------

void MessageBoxFortune::startSpin() {
    // A second call during a spin would draw a new winner over the one already paid for.
    if (m_spinning) return;
    if (WidgetHost* ui = host()) ui->playSound("wof_turn");
    m_arrowVelocity = 0;
    m_spinning = true;
    m_stopped = false;
    // The wheel starts from where it last stopped, so there is no jump.
    m_startAngle = m_previousAngle = m_angle;
    const int turns = m_random.next() % 10 + 10;
    m_selected = chooseWinningSlot();
    const int sector = m_selected >= 0 && m_selected < kWheelSize ? m_sectors[static_cast<std::size_t>(m_selected)] : 0;
    const float offset =
        -kOffsetHalfRange + static_cast<float>(m_random.next()) * (2.0f * kOffsetHalfRange) / 32768.0f + kOffsetShift;
    // Rounding the start to whole turns removes the sector of the last stop; otherwise it would be
    // added to the new one. From 0 with 12 turns, sector 3 and no offset the target is 12 turns
    // and 135 degrees. At least ten turns are added and rounding takes off half a turn at most, so
    // the wheel always runs forward.
    m_targetAngle = kTwoPi * static_cast<float>(turns) + roundHalfTowardZero(m_startAngle / kTwoPi) * kTwoPi +
                    static_cast<float>(sector) * 0.125f * kTwoPi + offset;
    m_elapsed = 0;
    // Grows with the root of the distance: the 12 turns and 135 degrees are about 77.8 radians,
    // giving some 8.9 seconds. The extra 100 ms keep the duration above 0, as stepPhysics divides
    // by it.
    m_duration = 1000.0 * std::sqrt(std::fabs(static_cast<double>(m_startAngle) - m_targetAngle)) + 100.0;
}

// Advances a spin through two phases: the wheel turns until m_duration, then rests for
// kPrizeDelayMs before the prize is granted. Afterwards the arrow is moved by the pegs that passed
// in this step.
void MessageBoxFortune::stepPhysics(double stepMs) {
    if (!m_spinning) return;
    const float h = static_cast<float>(stepMs / 1000.0);
    m_elapsed += stepMs;
    if (!m_stopped) {
        m_angle = easeSpin(m_startAngle, m_targetAngle, static_cast<float>(m_elapsed / m_duration));
        if (m_elapsed >= m_duration) {
            // Lands exactly on the target, free of rounding in the easing. m_stopped keeps this
            // branch from running again, so the win animation starts once per spin.
            m_angle = m_targetAngle;
            m_stopped = true;
            playWinAnimation();
        }
        rotateTo(m_table, -m_angle * 180.0f / kPi);
    }
    if (m_stopped && m_elapsed >= m_duration + kPrizeDelayMs) {
        // m_spinning must be cleared first: grantWin returns at once while it is set, and the
        // prize would be lost.
        m_spinning = m_stopped = false;
        grantWin();
    }
    if (m_arrow && h > 0) {
        float a = m_arrowAngle;
        float v = m_arrowVelocity;
        // The wheel's speed in radians per second, taken from the way since the previous step; the
        // check for h > 0 above protects this division.
        const float w = (m_angle - m_previousAngle) / h;
        // The position between two pegs, which repeats every 45 degrees. Beyond 20 degrees of it a
        // peg holds the arrow; before that only the spring force pulls the arrow back to 0.
        const float d = signedRemainder(m_angle + kHalfPeg, kPegInterval);
        float force = -100.0f * a;
        if (std::fabs(a) < kArrowReach && std::fabs(d) > kPegGrip) {
            v = std::fabs(0.4f * w - v);
            if (m_stopped)
                v = 0;
            else
                a = 0.01f * (6.0f * std::fabs(kPegCentre - d) - 0.2f) + 0.99f * a;
            force = 0;
        }
        v += force * h;
        a += v * h;
        // Damping of about 0.3 percent per step. It does not depend on h, so another step length
        // would change how quickly the arrow settles.
        v /= std::pow(1.03f, 0.1f);
        m_arrowAngle = a;
        m_arrowVelocity = v;
        rotateTo(m_arrow, a * 180.0f / kPi);
    }
    // Has to come last, since the arrow's part above still needs the angle of the step before.
    m_previousAngle = m_angle;
}

void MessageBoxFortune::playWinAnimation() {
    if (!m_table || m_selected < 0 || m_selected >= static_cast<int>(m_wheel.size())) return;
    Widget* sector = m_table->findChild("slot_" + std::to_string(m_sectors[static_cast<std::size_t>(m_selected)]), true);
    if (auto* anim = dynamic_cast<AnimationPlayback*>(sector ? sector->findChild("win_anim", true) : nullptr))
        anim->play(true);
}

// Books the win first, then hands out the prize by the slot's name and reports it. Both ways a
// spin can end lead here; m_selected is set to -1 at the end, so no win is granted twice.
void MessageBoxFortune::grantWin() {
    if (m_spinning || m_selected < 0 || m_selected >= static_cast<int>(m_wheel.size())) return;
    ++m_spinCount;
    storeNumber(widgetSettings(), cfg::kFortuneSpinCount, m_spinCount);
    ++m_wheel[static_cast<std::size_t>(m_selected)].winCounter;
    const std::int64_t total = syncWinCounters(false);
    // A sum above the spin count shows that the saved counters and the count no longer belong
    // together, and a full spin count ends the round. Both start a new one.
    if (total > static_cast<std::int64_t>(m_spinCount) || m_spinCount >= m_spinSize) {
        resetProgress();
        syncWinCounters(true);
    }
    const FortuneSlot slot = m_wheel[static_cast<std::size_t>(m_selected)];
    if (WidgetHost* ui = host()) ui->playSound("wof_win");

    CommodityManager* goods = shopCommodities(host());
    StatText stat;
    stat.add("name", slot.name);
    if (slot.name == kJackpot) {
        ++m_stars;
        showStars(m_stars);
        widgetCommands().dispatch(Command("play", {""}, "blink"));
        // Recorded before payJackpot sets m_stars to 0, so the statistic names the full number of
        // stars.
        stat.add("stars", std::to_string(m_stars));
        if (m_stars >= kMaxStars) payJackpot();
        // Written after a possible payout, which leaves 0 here, and after the reset above, whose
        // stored 0 would otherwise replace the stars still held.
        storeNumber(widgetSettings(), cfg::kFortuneJackpotStars, static_cast<std::uint32_t>(m_stars));
    } else if (slot.name == kChest) {
        stat.add("bonuspack", m_chestPack);
        BonusPack* pack = goods ? goods->getBonusPack(m_chestPack) : nullptr;
        if (!pack)
            ofLogError(kModule) << "the chest names the pack \"" << m_chestPack << "\", which does not exist; nothing is granted";
        else if (BonusChecker* checker = hostBonusChecker(host()))
            checker->showBonusBox(nullptr, pack, kPrizeMessage, nullptr);
    } else if (slot.name == kSpin) {
        // With 0 as the last time, the elapsed seconds are the whole clock value, which exceeds
        // any ordinary cooldown: the next spin is free.
        storeNumber(widgetSettings(), cfg::kFortuneLastFreeSpinTime, 0);
    } else {
        stat.add("fortune_amount", std::to_string(slot.quantity));
        Commodity* good = goods ? goods->getCommodity(slot.name) : nullptr;
        if (!good) {
            ofLogError(kModule) << "the slot \"" << slot.name << "\" names no good; nothing is granted";
        } else if (slot.quantity <= 0 && slot.name != "disable_repetitions") {
            ofLogError(kModule) << "the slot \"" << slot.name << "\" has no quantity; nothing is granted";
        } else {
            auto pack = std::make_unique<BonusPack>();
            // This good is added once whatever its quantity, which is why the check above lets a
            // quantity of 0 pass for it.
            if (slot.name == "disable_repetitions")
                pack->addItem(good, 1, false);
            else
                pack->addItem(good, static_cast<std::uint32_t>(slot.quantity), true);
            showPrize(std::move(pack));
        }
    }
    sendAction(stat.str());
    m_selected = -1;
}

// Exchanges the collected stars for mana and starts collecting afresh. Called when the last star
// is won and on the way out with "back"; without stars it does nothing.
void MessageBoxFortune::payJackpot() {
    if (m_stars < 1 || m_stars > kMaxStars) return;
    const std::int32_t payout = jackpotPayout(m_stars);
    CommodityManager* goods = shopCommodities(host());
    if (Commodity* mana = goods ? goods->getCommodity("mana") : nullptr; mana && payout > 0) {
        auto pack = std::make_unique<BonusPack>();
        pack->addItem(mana, static_cast<std::uint32_t>(payout), true);
        showPrize(std::move(pack));
    }
    m_stars = 0;
    showStars(0);
    storeNumber(widgetSettings(), cfg::kFortuneJackpotStars, 0);
}

void MessageBoxFortune::showPrize(std::unique_ptr<BonusPack> pack) {
    // The bonus box receives a plain pointer, so the pack has to outlive this call; m_prize keeps
    // it until the next prize takes its place.
    m_prize = std::move(pack);
    if (BonusChecker* checker = hostBonusChecker(host()))
        checker->showBonusBox(nullptr, m_prize.get(), kPrizeMessage, nullptr);
    else
        ofLogError(kModule) << "no bonus checker to show the prize; nothing is granted";
}

void MessageBoxFortune::sendAction(const std::string& statistic) {
    sendRecordEvent<std::string>(widgetEvents(), kEventFortuneAction, 0, &statistic);
}

// Shows exactly one state: disabled during a spin, free when the cooldown has passed, otherwise
// the paid button with its price. Called each frame, which also keeps the countdown running.
void MessageBoxFortune::refreshSpinButtons() {
    const std::uint32_t now = static_cast<std::uint32_t>(host::clock().wallSeconds());
    const std::uint32_t elapsed = now - settingNumber(widgetSettings(), cfg::kFortuneLastFreeSpinTime);
    const std::uint32_t cooldown = settingNumber(widgetSettings(), cfg::kFortuneFreeSpinCooldown);
    const bool due = elapsed > cooldown;
    setShown(this, "spin_free", due && !m_spinning);
    setShown(this, "spin", !due && !m_spinning);
    setShown(this, "spin_disabled", m_spinning);
    if (!due)
        if (auto* price = childAs<Label>(findChild("spin", true), "price"))
            price->setText(false, std::to_string(settingNumber(widgetSettings(), cfg::kFortuneSpinPrice)));
    if (auto* countdown = childAs<Label>(this, "countdown")) {
        countdown->setVisible(!due);
        if (!due) {
            // Not due means elapsed is at most the cooldown, so the unsigned difference cannot
            // wrap: 3600 less 600 leaves 3000 seconds. The mask keeps the lower 24 bits of the
            // label's colour.
            const std::string left =
                formatTimeSpan(standardTimeFormat(), cooldown - elapsed, countdown->getTextColor() & 0xFFFFFFu);
            countdown->setText(false, safeFormat(m_countdownFormat, {left}));
        }
    }
}

void registerFortuneClasses(Factory& registry) {
    // Both names create the same class, so either one can be used to ask the factory for the
    // wheel.
    static const FactoryRow rows[] = {
        {"MessageBoxFortune", &factoryCreate<MessageBoxFortune>},
        {"Fortune", &factoryCreate<MessageBoxFortune>},
    };
    runFactoryRows(rows, registry);
}
