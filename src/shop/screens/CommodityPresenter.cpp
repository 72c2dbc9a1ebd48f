/*
 * Grants goods in answer to bus events and to the screen appearing. The widget subscribes to the
 * event of each enabled present, and both the appearance and a later event lead into one static
 * check. That check reads the present's counter from the settings, adds the good through the
 * host's commodity manager, asks for a notification and writes the counter back. Nothing is
 * counted or granted unless the current game has the present's game type.
 */
#include "shop/screens/CommodityPresenter.h"

#include <cstdint>
#include <memory>

#include "GameFlow/GameFlow.h"
#include "core/Config.h"
#include "core/INotificationManager.h"
#include "game/Game.h"
#include "game/NotificationInfo.h"
#include "core/ICommodity.h"
#include "shop/model/PresentList.h"
#include "ui/WidgetHost.h"

CommodityPresenter::CommodityPresenter() : Widget(kName) {}

CommodityPresenter::~CommodityPresenter() {
    // The bus may be gone before the widget at shutdown, so its existence is asked first.
    if (EventManager::exists()) EventManager::instance().removeListenerFromAll(this);
}

void CommodityPresenter::install(Widget& layout) {
    if (layout.findChild(kName, true)) return;
    layout.addOwnedChild(std::make_unique<CommodityPresenter>(), 0, true);
}

void CommodityPresenter::willAppear() {
    Widget::willAppear();
    for (const Present& present : PresentList::instance(widgetServices()).presents()) {
        if (present.enabled && !present.event.empty())
            widgetEvents().addListener(present.event, this);
        if (!present.gameID.empty()) checkPresent(present, host());
    }
}

void CommodityPresenter::didDisappear() {
    widgetEvents().removeListenerFromAll(this);
    Widget::didDisappear();
}

bool CommodityPresenter::onEvent(Event* event) {
    if (!event) return false;
    // A copy: a grant may announce itself on the bus while the list is walked.
    const std::vector<Present> presents = PresentList::instance(widgetServices()).presents();
    for (const Present& present : presents)
        if (present.enabled && present.event == event->name) checkPresent(present, host());
    return false;
}

void CommodityPresenter::checkPresent(const Present& present, WidgetHost* host) {
    GameFlow* flow = ::widgetGameFlow(host);
    Config* config = ::widgetSettings(host);
    if (!flow || !config) return;
    Game* game = flow->findGame(flow->getCurrentGameName());
    if (!game || game->getGameType() != present.gameType) return;
    ICommodityManager* goods = widgetService<ICommodityManager>(host);
    ICommodity* good = goods && !present.rewards.empty() ? goods->getCommodity(present.rewards) : nullptr;
    const std::string key = presentCounterKey(present);
    if (!present.gameID.empty()) {
        // For a present tied to a game the counter is a flag: 0 means not given yet, and 1 is
        // stored only after the grant, so a return before that leaves the present open for a later
        // check.
        if (config->getUInt(key) != 0 || present.quantity == 0 || !good) return;
        if (flow->findGame(present.gameID) != game) return;
        good->add(present.quantity, false);
        notifyPresent(present, host);
        config->setUInt(key, 1);
        return;
    }
    // Widened to 64 bits so that adding one to a full 32-bit counter can't wrap to 0; the cap
    // before the write brings it back into range.
    std::uint64_t count = static_cast<std::uint64_t>(config->getUInt(key)) + 1;
    if (present.openedNumber > 0 && count >= static_cast<std::uint64_t>(present.openedNumber) && good &&
        present.quantity != 0) {
        // With openedNumber 3 and a stored 7, count is 8: times is 2, twice the quantity is
        // granted and 2 is stored. Counts above openedNumber build up while the good can't be
        // found, because those occurrences stay counted.
        const std::uint64_t times = count / static_cast<std::uint64_t>(present.openedNumber);
        count -= times * static_cast<std::uint64_t>(present.openedNumber);
        if (times > 0) {
            good->add(static_cast<std::int64_t>(times) * present.quantity, false);
            notifyPresent(present, host);
        }
    }
    if (count > 0xFFFFFFFFull) count = 0xFFFFFFFFull;
    config->setUInt(key, static_cast<std::uint32_t>(count));
}

void CommodityPresenter::notifyPresent(const Present& present, WidgetHost* host) {
    if (present.format.empty() || present.title.empty() || present.name.empty() || present.icon.empty()) return;
    INotificationManager* log = widgetService<INotificationManager>(host);
    if (!log) return;
    log->addNotification(std::make_unique<NotificationInfo3>(present.format, present.title, present.name, present.icon));
}
