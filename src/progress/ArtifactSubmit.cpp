/*
 * Keeps a daily allowance of craft attempts and draws it as either a count or a countdown. Showing
 * the widget loads the state from the artifact manager's properties; update() then watches the
 * clock and refills once a day has passed. A failed craft lowers the count through spendAttempt(),
 * while the "buy" command opens a message box whose answer leads to buyAttempts() or the bank.
 * Both ways of refilling end in refill(), which stores the state and announces the change.
 */
#include "progress/ArtifactSubmit.h"

#include <cerrno>
#include <cstdlib>

#include "core/Config.h"
#include "core/ConfigKeys.h"
#include "core/EventNames.h"
#include "core/EventPayload.h"
#include "core/TimeFormat.h"
#include "core/IAppInterface.h"
#include "core/IApplication.h"
#include "core/ICommodity.h"
#include "progress/ArtifactMng.h"
#include "ui/KMessageBox.h"
#include "ui/Label.h"
#include "ui/WidgetHost.h"

namespace {

// Both keys are part of the player's save: under another name loadState() would find nothing and
// begin again with a full set.
constexpr char kLastTimeKey[] = "submitLastTime";
constexpr char kAttemptsKey[] = "submitAttempts";

Label* valueOf(Widget* part) { return part ? dynamic_cast<Label*>(part->findChild("value", true)) : nullptr; }

ICommodity* mana() {
    IApplication* app = IApplication::instance();
    ICommodityManager* goods = app ? app->getCommodityManager() : nullptr;
    return goods ? goods->getCommodity("mana") : nullptr;
}

}  // namespace

ArtifactSubmit::ArtifactSubmit() : m_limited(ArtifactMng::freeToPlay()) {
    // A missing price would give every refill away: the built-in price stands in.
    const Config* config = widgetSettings();
    if (config && !config->getString(cfg::kPriceAttempts).empty()) m_price = config->getUInt(cfg::kPriceAttempts);
}

ArtifactSubmit::~ArtifactSubmit() = default;

std::int64_t ArtifactSubmit::now() const { return widgetClock(); }

std::int64_t ArtifactSubmit::parseStoredTime(const std::string& text, std::int64_t def) {
    const char* start = text.c_str();
    char* end = nullptr;
    // strtoll reports overflow through errno but leaves it alone on success, so an old ERANGE
    // would spoil a good number. "12abc" gives 12; "abc" leaves end at start and gives def.
    errno = 0;
    const long long value = std::strtoll(start, &end, 10);
    if (end == start || errno == ERANGE) return def;
    return static_cast<std::int64_t>(value);
}

// Nothing is stored here, so without a saved refill time the day counts from this showing until a
// spend or a refill writes one.
void ArtifactSubmit::willAppear() {
    Widget::willAppear();
    widgetCommands().registerHandler("submit", this);
    m_attempts = kAttempts;
    m_lastRefillTime = now();
    refresh();
    loadState();
    refresh();
}

void ArtifactSubmit::didDisappear() {
    widgetCommands().unregisterHandler("submit", this);
    Widget::didDisappear();
}

void ArtifactSubmit::loadState() {
    ArtifactMng* manager = ArtifactMng::instance();
    const std::int64_t t = now();
    // An absent time means now, a full day to wait. A time that is present but unreadable becomes
    // 0, which update() sees as long expired and answers with a refill.
    m_lastRefillTime = manager && manager->hasProperty(kLastTimeKey)
                           ? parseStoredTime(manager->getPropertyOr(kLastTimeKey, ""), 0)
                           : t;
    m_attempts = kAttempts;
    if (manager && manager->hasProperty(kAttemptsKey))
        m_attempts = static_cast<int>(parseStoredTime(manager->getPropertyOr(kAttemptsKey, ""), 0));
    // The stored count is held within 0 to 100: -3 becomes 0 and 250 becomes 100.
    if (m_attempts < 0) m_attempts = 0;
    if (m_attempts > kAttempts) m_attempts = kAttempts;
}

void ArtifactSubmit::storeState() {
    ArtifactMng* manager = ArtifactMng::instance();
    if (!manager) return;
    manager->setProperty(kLastTimeKey, std::to_string(m_lastRefillTime));
    manager->setProperty(kAttemptsKey, std::to_string(m_attempts));
    manager->save();
}

void ArtifactSubmit::refresh() {
    const int shown = shownAttempts();
    const bool empty = shown == 0;
    Widget* attempts = findChild("attempts", true);
    Widget* timer = findChild("timer", true);
    if (attempts) attempts->setVisible(!empty);
    if (timer) timer->setVisible(empty);
    if (!empty) {
        if (Label* value = valueOf(attempts))
            value->setText(false, std::to_string(shown) + "/" + std::to_string(kAttempts));
    } else {
        showTimer(now());
    }
}

void ArtifactSubmit::showTimer(std::int64_t t) {
    Label* value = valueOf(findChild("timer", true));
    if (!value) return;
    // With the last refill at 1000 and t at 4600, 3600 seconds have passed and 86400 - 3600 =
    // 82800 remain, 23 hours.
    const std::int64_t remaining = kRefillSeconds - (t - m_lastRefillTime);
    value->setText(false, formatTimeSpan(standardTimeFormat(), remaining, value->getTextColor() & 0xFFFFFFu));
}

void ArtifactSubmit::update(double dtMs) {
    Widget::update(dtMs);
    const std::int64_t t = now();
    const std::int64_t elapsed = t - m_lastRefillTime;
    // This is checked in the unlimited mode too. The count is set to full, not added to, so three
    // days away still give one refill of 100.
    if (elapsed >= kRefillSeconds) {
        refill(t);
    } else if (m_limited && m_attempts == 0) {
        showTimer(t);
    }
}

// State is changed and saved before the event goes out, because ArtifactsLayout answers it by
// reading getAttempts() to redraw its submit button.
void ArtifactSubmit::refill(std::int64_t t) {
    m_attempts = kAttempts;
    m_lastRefillTime = t;
    refresh();
    storeState();
    sendNamedEvent(widgetEvents(), kEventArtifactAttemptChange, toEventParam(this), 0);
}

// Sends no change event; the crafting screen updates its button itself after calling this.
void ArtifactSubmit::spendAttempt() {
    if (!m_limited || m_attempts <= 0) return;
    --m_attempts;
    storeState();
    refresh();
}

bool ArtifactSubmit::handleCommand(const std::string& name, const std::vector<std::string>& /*params*/) {
    if (name != "buy") return false;
    ICommodity* goods = mana();
    sendTextListEvent(widgetEvents(), "bar_pane", toEventParam(this), {"mana"});
    IAppInterface* ui = IAppInterface::instance();
    if (!ui) return true;
    // This check only picks the box; buyAttempts() checks the balance again before it spends.
    if (goods && goods->getCount() >= static_cast<std::int64_t>(m_price)) {
        ui->showMessageBox(this, kDialogBuy, "ART_BUY_ATTEMPTS_MSG", "MESSAGEBOX_YES", "MESSAGEBOX_NO");
    } else {
        ui->showMessageBox(this, kDialogNoMana, "ART_MSG_NO_MANA", "MESSAGEBOX_YES", "MESSAGEBOX_NO");
    }
    return true;
}

void ArtifactSubmit::dialogDidShow(Dialog* dialog, int dialogId) {
    // The purchase box shows what the refill costs.
    if (dialogId == kDialogBuy)
        if (KMessageBox* box = asMessageBox(dialog)) box->setPrice(std::to_string(m_price));
}

void ArtifactSubmit::dialogDidClose(Dialog* dialog, int dialogId) {
    // Sent for both boxes and whatever the answer, to undo the "mana" pane that handleCommand()
    // asked for.
    sendTextListEvent(widgetEvents(), "bar_pane", toEventParam(this), {"back"});
    const int result = messageBoxResult(dialog);
    if (dialogId == kDialogBuy && result == 1) {
        buyAttempts();
    } else if (dialogId == kDialogNoMana && result == 1) {
        widgetCommands().dispatch(Command("show_bank", {"crossfade"}, ""));
    }
}

void ArtifactSubmit::buyAttempts() {
    ICommodity* goods = mana();
    // The balance may have changed while the box was open: never spend what is not there.
    if (!goods || goods->getCount() < static_cast<std::int64_t>(m_price)) return;
    goods->spend(m_price);
    // A bought refill also restarts the day from now.
    refill(now());
}
