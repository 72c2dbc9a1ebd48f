/*
 * Keeps each offer from the moment its box is requested until it closes. offer stores element and
 * price under a fresh id, dialogDidShow puts that price on the box, and dialogDidClose removes the
 * entry and buys if the answer was yes.
 */
#include "screens/main/GhostPurchases.h"

#include "GameFlow/GameFlow.h"
#include "core/Config.h"
#include "core/ConfigKeys.h"
#include "core/DialogDelegate.h"
#include "core/Localization.h"
#include "game/Game.h"
#include "core/IAppInterface.h"
#include "ui/KMessageBox.h"
#include "ui/WidgetHost.h"

std::int64_t GhostPurchases::price(std::int64_t basePrice, std::int64_t purchases) {
    // With a base of 50, a count of 1 gives 50, 3 gives 100, 5 gives 150, and 6 or more gives 250.
    const int factor = purchases <= 1 ? 1 : purchases <= 3 ? 2 : purchases <= 5 ? 3 : 5;
    return basePrice * factor;
}

bool GhostPurchases::offer(GameFlow* flow, const std::string& element, DialogDelegate* delegate, Config* config) {
    Game* game = flow ? flow->getCurrentGame() : nullptr;
    if (!game || !game->findElement(element)) return false;
    const std::int64_t base = config ? config->getInt(cfg::kPriceGhostElem) : 50;
    const std::int64_t bought = config ? config->getInt(cfg::kGhostElementUnlocksCount) : 0;
    const std::string text = localizeFormat("MESSAGEBOX_GHOST_ELEMENT_BUY", {localizeOrKey(element)});
    const int id = m_nextId++;
    // Stored before the box is requested, since dialogDidShow finds the price by this id. The
    // price is fixed here, so the buyer pays what the box showed even if the settings change
    // meanwhile.
    m_purchases[id] = {element, price(base, bought)};
    if (IAppInterface* ui = IAppInterface::instance())
        ui->showMessageBox(delegate, id, text, "MESSAGEBOX_YES", "MESSAGEBOX_NO");
    return true;
}

void GhostPurchases::dialogDidShow(Dialog* dialog, int dialogId) const {
    const auto found = m_purchases.find(dialogId);
    if (found == m_purchases.end()) return;
    if (auto* box = dynamic_cast<KMessageBox*>(dialog)) box->setPrice(std::to_string(found->second.price));
}

bool GhostPurchases::dialogDidClose(GameFlow* flow, Dialog* dialog, int dialogId) {
    const auto found = m_purchases.find(dialogId);
    if (found == m_purchases.end()) return false;
    // Copied because erasing invalidates the iterator, and the purchase below still needs both
    // values.
    const Purchase purchase = found->second;
    m_purchases.erase(found);
    if (messageBoxResult(dialog) != kMessageBoxLeft) return true;
    if (flow) flow->buyGhostElement(purchase.element, purchase.price);
    return true;
}
