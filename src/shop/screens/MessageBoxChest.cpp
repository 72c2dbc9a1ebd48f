/*
 * The box offers a chest, asks for it by an event and opens it when the positive answer comes back
 * as another event. Opening takes a good and an amount from the first-time setting or draws them
 * from a weighted table, adds them to the player's goods and queues a second box that shows them.
 * A negative answer or the application's return closes the box without a reward. The chest box
 * owns the success box and counts as finished only when both are closed.
 */
#include "shop/screens/MessageBoxChest.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <sstream>

#include "core/Config.h"
#include "core/ConfigKeys.h"
#include "core/EventNames.h"
#include "core/Localization.h"
#include "kit/ofLog.h"
#include "platform/host/CrtRand.h"
#include "shop/model/BonusChecker.h"
#include "shop/model/Commodity.h"
#include "shop/model/CommodityManager.h"
#include "shop/screens/CommodityWidgets.h"
#include "ui/KImage.h"
#include "ui/Label.h"
#include "ui/WidgetHost.h"

namespace {

// A whole decimal number of the table (an optional sign, then digits only).
bool readNumber(const std::string& word, long long& value) {
    // An empty word would otherwise pass as 0, since strtoll stops right at its terminating null.
    // The check of the end rejects "12x", and errno catches numbers out of range.
    if (word.empty()) return false;
    char* end = nullptr;
    errno = 0;
    value = std::strtoll(word.c_str(), &end, 10);
    return errno == 0 && end && *end == '\0';
}

std::int64_t now(WidgetHost* host) {
    return ::widgetClock(host);
}

// A whole decimal number other than 0.
bool numericFlag(const std::string& text) {
    long long value = 0;
    return readNumber(text, value) && value != 0;
}

}  // namespace

// The text is a run of triples: name, weight, amount. Each entry stores the running total of the
// weights, not its own: "mana 70 100 gray 30 2" gives the totals 70 and 100. A bad entry ends the
// table, but those before it stay in use.
std::vector<ChestBonus> parseChestBonuses(const std::string& text) {
    std::vector<ChestBonus> table;
    std::istringstream in(text);
    std::string name, weightWord, amountWord;
    std::int64_t total = 0;
    while (in >> name) {
        long long weight = 0, amount = 0;
        if (!(in >> weightWord) || !(in >> amountWord) || !readNumber(weightWord, weight) ||
            !readNumber(amountWord, amount)) {
            ofLogError("MessageBoxChest") << cfg::kChestBonuses << ": the entry \"" << name
                                          << "\" has no weight and amount; the table ends before it";
            break;
        }
        if (weight < 0 || amount < 0 || amount > INT32_MAX) {
            ofLogError("MessageBoxChest") << cfg::kChestBonuses << ": the entry \"" << name
                                          << "\" has a negative or huge number; the table ends before it";
            break;
        }
        total = std::min<std::int64_t>(total + weight, INT32_MAX);
        table.push_back({name, static_cast<std::int32_t>(total), static_cast<std::int32_t>(amount)});
    }
    return table;
}

double chestDraw(int rand, std::int32_t total) {
    // Maps 0..32767 to a value from 1 up to just below the total: with a total of 100, 0 gives 1
    // and 32767 gives about 99.997.
    return 1.0 + static_cast<double>(rand) * (static_cast<double>(total) - 1.0) / 32768.0;
}

const ChestBonus* pickChestBonus(const std::vector<ChestBonus>& table, double r) {
    if (table.empty()) return nullptr;
    std::int32_t previous = 0;
    for (const ChestBonus& entry : table) {
        // Each entry owns the range above the previous total up to and including its own. With the
        // totals 70 and 100, 70 picks the first and 70.5 the second. An entry of weight 0 has an
        // empty range and isn't matched here.
        if (previous < r && r <= entry.total) return &entry;
        previous = entry.total;
    }
    // Reached when no range holds the draw, as when all weights are 0; the first entry is then the
    // answer.
    return &table.front();
}

bool parseChestContent(const std::string& text, std::string& name, std::int32_t& amount) {
    std::istringstream in(text);
    std::string amountWord;
    long long value = 0;
    if (!(in >> name >> amountWord) || !readNumber(amountWord, value) || value < 0 || value > INT32_MAX) {
        ofLogError("MessageBoxChest") << cfg::kChestFirstTimeBonus << ": \"" << text << "\" is no good and amount";
        // The name may have been read before the amount failed, so both are reset and the caller
        // sees no good at all.
        name.clear();
        amount = 0;
        return false;
    }
    amount = static_cast<std::int32_t>(value);
    return true;
}

// --- The success box ---

MessageBoxChestSuccess::MessageBoxChestSuccess() : KMessageBox(kLayout) {}

MessageBoxChestSuccess::~MessageBoxChestSuccess() = default;

// Only stores the values; the labels and the image are filled in willAppear, so this has to be
// called before the box is shown.
void MessageBoxChestSuccess::setContent(Commodity* commodity, std::uint32_t amount) {
    m_commodity = commodity;
    m_amount = commodity ? amount : 0;
}

void MessageBoxChestSuccess::willAppear() {
    setButtonMode(kButtonsAsLayout);
    KMessageBox::willAppear();
    m_closed = false;
    setButtonDelegate(this, true);
    if (auto* amount = dynamic_cast<Label*>(findChild("amount", true))) amount->setText(false, std::to_string(m_amount));
    // Without a good, the amount reads 0 and the image and text stay as the layout has them.
    if (!m_commodity) return;
    if (auto* image = dynamic_cast<KImage*>(findChild("img", true))) {
        const std::string& icon = m_commodity->getInfo().icon;
        if (image->getImagePath() != icon) {
            // The state is noted before the release, so an image that was loaded is loaded again
            // from the new path, while one that wasn't just takes the path.
            const bool loaded = image->areResourcesLoaded();
            if (loaded) image->releaseResources();
            image->clearImage();
            image->setImagePath(icon);
            if (loaded && !icon.empty()) image->loadResources(false);
        }
    }
    if (auto* text = dynamic_cast<Label*>(findChild("text", true))) text->setText(true, m_commodity->getInfo().longDesc);
}

void MessageBoxChestSuccess::didDisappear() {
    KMessageBox::didDisappear();
    m_closed = true;
}

void MessageBoxChestSuccess::buttonClicked(KButton* button) {
    if (button && !isDismissing()) dismiss();
}

// --- The chest box ---

MessageBoxChest::MessageBoxChest() : KMessageBox(kLayout) {}

MessageBoxChest::~MessageBoxChest() {
    if (EventManager::exists()) EventManager::instance().removeListenerFromAll(this);
}

// The success box dies with this one, so an owner that deleted the chest box while the other was
// still on screen would take that away too.
bool MessageBoxChest::isFinished() const { return m_closed && (!m_success || m_success->isClosed()); }

void MessageBoxChest::willAppear() {
    setButtonMode(kButtonsAsLayout);
    KMessageBox::willAppear();
    m_closed = false;
    setButtonDelegate(this, true);
    EventManager& bus = widgetEvents();
    bus.addListener(kEventApplicationReturn, this);
    bus.addListener(kEventAdChestResultOk, this);
    bus.addListener(kEventAdChestResultFail, this);
}

void MessageBoxChest::didDisappear() {
    // The time is written when the box goes, so the stored moment is the end of the showing, not
    // its start.
    if (Config* settings = widgetSettings()) settings->setUInt(cfg::kChestLastTimeShown, static_cast<std::uint32_t>(now(host())));
    widgetEvents().removeListenerFromAll(this);
    KMessageBox::didDisappear();
    m_closed = true;
}

void MessageBoxChest::buttonClicked(KButton* button) {
    if (!button || isDismissing()) return;
    if (button->getName() == "continue") {
        const std::string placement;
        // The event carries the address of a local string, which is gone once this function
        // returns. The box stays open here and waits for the answer.
        sendNamedEvent(widgetEvents(), kEventAdChestClicked, 0, toEventParam(&placement));
        return;
    }
    dismiss();
}

bool MessageBoxChest::onEvent(Event* event) {
    if (!event) return false;
    if (event->name == kEventAdChestResultOk) {
        // One chest per box: a second answer, also one during the fade, grants nothing.
        if (!m_opened) openChest();
    } else if (event->name == kEventAdChestResultFail || event->name == kEventApplicationReturn) {
        if (!isDismissing()) dismiss();
    }
    return false;
}

void MessageBoxChest::openChest() {
    // Set before anything is granted, so an answer arriving while the reward is being added can't
    // open the chest twice.
    m_opened = true;
    Config* settings = widgetSettings();
    std::string name;
    std::int32_t amount = 0;
    if (settings && numericFlag(settings->getString(cfg::kChestFirstTimeOpen))) {
        parseChestContent(settings->getString(cfg::kChestFirstTimeBonus), name, amount);
        // The first-time bonus is used up here, so the next chest draws from the table.
        settings->setString(cfg::kChestFirstTimeOpen, "0");
    } else {
        const std::vector<ChestBonus> table = parseChestBonuses(settings ? settings->getString(cfg::kChestBonuses) : "");
        // The last running total is the sum of all weights and so the upper end of the draw; an
        // empty table has no last entry and is ruled out first.
        if (const ChestBonus* entry = table.empty() ? nullptr
                                                    : pickChestBonus(table, chestDraw(host::crtRand(), table.back().total))) {
            name = entry->name;
            amount = entry->amount;
        }
    }
    CommodityManager* goods = shopCommodities(host());
    Commodity* commodity = goods && !name.empty() ? goods->getCommodity(name) : nullptr;
    if (!commodity && !name.empty()) ofLogError("MessageBoxChest") << "the chest's \"" << name << "\" is no good";
    // Made even when no good was found; the box then appears without content and with the amount
    // 0.
    m_success = makeForTree<MessageBoxChestSuccess>();  // filled before the queue's tree shows it
    if (commodity) {
        commodity->add(amount, false);
        m_success->setContent(commodity, static_cast<std::uint32_t>(amount));
    }
    // The queue gets a reference only; m_success keeps the ownership.
    if (RewardBoxQueue* queue = hostRewardBoxes(host())) queue->queueBox(*m_success, m_success.get(), 0, "", "");
    // The answer may come while the box is already fading out; the reward is still given, but the
    // dismissal isn't started again.
    if (!isDismissing()) dismiss();
}
