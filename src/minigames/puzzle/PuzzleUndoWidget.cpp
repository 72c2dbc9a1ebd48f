/*
 * Drives the undo button: decides whether an undo is possible, performs it, charges for it and
 * sells more. willAppear looks up the current puzzle game and the commodity, and refresh mirrors
 * them in the two child states and their count labels. A press of "undo" leads either to
 * performUndo and the switch to the backwards animation or to offerUndoPurchase, whose question is
 * answered through dialogDidClose. The free-to-play switch is asked again where it matters, not
 * stored.
 */
#include "minigames/puzzle/PuzzleUndoWidget.h"

#include <algorithm>

#include "GameFlow/GameFlow.h"
#include "core/Config.h"
#include "core/Event.h"
#include "core/EventNames.h"
#include "core/EventPayload.h"
#include "core/ICommodity.h"
#include "core/Localization.h"
#include "core/SafeFormat.h"
#include "core/XmlUtils.h"
#include "core/Wallet.h"
#include "game/Pentagram.h"
#include "minigames/puzzle/PuzzleGame.h"
#include "ui/KMessageBox.h"
#include "ui/Label.h"
#include "ui/WidgetHost.h"

namespace {

bool freeToPlay() { return Pentagram::isLightSystemOn(); }

}  // namespace

PuzzleUndoWidget::~PuzzleUndoWidget() {
    // Covers a widget destroyed while still registered; the exists check avoids calling on a
    // registry that is already gone.
    if (CommandRegistry::exists()) CommandRegistry::instance().unregisterHandler(kHandlerName, this);
}

void PuzzleUndoWidget::loadFromXml(const std::string& filePath, const TiXmlElement* element) {
    Widget::loadFromXml(filePath, element);
    if (!element) return;
    const std::string priceKey = xmlAttrString(element, "price", "");
    const Config* config = widgetSettings();
    m_price = priceKey.empty() || !config ? 1u : config->getUInt(priceKey);
    m_qty = xmlAttrInt(element, "qty", 10);
    m_msgBuy = xmlAttrString(element, "msg_buy", "");
    m_msgNoMana = xmlAttrString(element, "msg_no_mana", "");
}

ICommodity* PuzzleUndoWidget::findCommodity(const std::string& name) const {
    ICommodityManager* goods = widgetService<ICommodityManager>(host());
    return goods ? goods->getCommodity(name) : nullptr;
}

void PuzzleUndoWidget::showPane(const std::string& page) {
    sendTextListEvent(widgetEvents(), "e_sb_change_pane", toEventParam(static_cast<Widget*>(this)), {page});
}

void PuzzleUndoWidget::willAppear() {
    Widget::willAppear();
    widgetCommands().registerHandler(kHandlerName, this);
    GameFlow* flow = widgetGameFlow();
    // A current game of another kind gives null here, which makes canUndo answer false.
    m_game = flow ? dynamic_cast<PuzzleGame*>(flow->findGame(flow->getCurrentGameName())) : nullptr;
    m_undoCommodity = findCommodity(kCommodity);
    // Set only here, so a refresh before the first appearance does nothing.
    m_owner = this;
    refresh();
}

void PuzzleUndoWidget::didDisappear() {
    widgetCommands().unregisterHandler(kHandlerName, this);
    Widget::didDisappear();
}

int PuzzleUndoWidget::getUndoCount() const {
    if (!freeToPlay()) return 1;
    // Clamped to 0..2^30 so that the 64-bit count fits an int.
    return m_undoCommodity ? static_cast<int>(std::max<std::int64_t>(0, std::min<std::int64_t>(m_undoCommodity->getCount(), 1 << 30)))
                           : 0;
}

bool PuzzleUndoWidget::canUndo() const { return m_game && !m_game->getLastReactions().empty(); }

void PuzzleUndoWidget::refresh() {
    if (!m_owner) return;
    const bool possible = canUndo();
    if (Widget* disabled = m_owner->findChild("undo_d", true)) {
        disabled->setVisible(!possible);
        updateCountLabel(disabled);
    }
    if (Widget* enabled = m_owner->findChild("undo", true)) {
        enabled->setVisible(possible);
        updateCountLabel(enabled);
    }
}

void PuzzleUndoWidget::updateCountLabel(Widget* state) {
    auto* label = dynamic_cast<Label*>(state->findChild("count", true));
    if (!label) return;
    label->setText(false, std::to_string(getUndoCount()));
    label->setVisible(true);
}

bool PuzzleUndoWidget::handleCommand(const std::string& name, const std::vector<std::string>& /*params*/) {
    if (name == "undo") {
        // Order matters: performUndo hands the board to the game, and the undo screen takes its
        // message from the board as it appears. With undos left but nothing to take back, the else
        // branch asks nothing, because offerUndoPurchase returns at once.
        if (canUndo() && getUndoCount() > 0) {
            if (performUndo())
                if (WidgetHost* ui = host()) ui->switchLayout("UndoLayout", "");
        } else {
            offerUndoPurchase();
        }
        return true;
    }
    if (name == "noting_undo") {
        if (WidgetHost* ui = host()) ui->playSound("no");
        showNothingToUndo();
        return false;
    }
    return false;
}

bool PuzzleUndoWidget::performUndo() {
    // Checks that there is a reaction to take back, not that an undo is left. The caller has to
    // test the count first, because spendUndo charges nothing at 0.
    if (!canUndo()) return false;
    m_game->undo(widgetBoard());
    spendUndo();
    sendNamedEvent(widgetEvents(), kEventPuzzleUndoUse, toEventParam(static_cast<Widget*>(this)), 0);
    if (WidgetHost* ui = host()) ui->playSound("hint");
    refresh();
    return true;
}

void PuzzleUndoWidget::spendUndo() {
    if (!freeToPlay() || !m_undoCommodity || m_undoCommodity->getCount() <= 0) return;
    m_undoCommodity->spend(1);
    refresh();
    sendNamedEvent(widgetEvents(), kEventHintUse, toEventParam(static_cast<Widget*>(this)), toEventParam(m_undoCommodity));
}

void PuzzleUndoWidget::offerUndoPurchase() {
    // A missing commodity counts as none left, so the question is still asked.
    if (!freeToPlay() || (m_undoCommodity && m_undoCommodity->getCount() > 0)) return;
    WidgetHost* ui = host();
    if (!ui) return;
    // Widened before multiplying, so the product is 64-bit; a price of 5 with a qty of 3 costs 15.
    const std::int64_t cost = static_cast<std::int64_t>(m_price) * m_qty;
    // The undo is paid from the mana's count, also under unlimited mana: no settings.
    if (!Wallet(findCommodity("mana"), nullptr).canAfford(cost)) {
        ui->showMessageBox(this, kNoManaBox, m_msgNoMana, "MESSAGEBOX_YES", "MESSAGEBOX_NO");
    } else {
        // The text comes from data: its one placeholder is filled checked, never trusted.
        const std::string text = safeFormat(localizeOrKey(m_msgBuy), {m_qty});
        ui->showMessageBox(this, kBuyBox, text, "MESSAGEBOX_YES", "MESSAGEBOX_NO");
    }
    showPane("mana");
}

void PuzzleUndoWidget::showNothingToUndo() {
    // No delegate is passed, so closing this box does not reach dialogDidClose and starts no
    // purchase.
    if (WidgetHost* ui = host()) ui->showMessageBox(nullptr, 0, "PUZ_NOTING_UNDO", "CONTINUE", "");
}

void PuzzleUndoWidget::dialogDidShow(Dialog* dialog, int dialogId) {
    // The box takes its price as it appears (the pool hands boxes out without one).
    if (dialogId != kBuyBox) return;
    if (auto* box = dynamic_cast<KMessageBox*>(dialog))
        box->setPrice(std::to_string(static_cast<std::int64_t>(m_price) * m_qty));
}

void PuzzleUndoWidget::dialogDidClose(Dialog* dialog, int dialogId) {
    // The status bar goes back first, whatever the answer; the branch that opens a second box has
    // to bring the mana page up again.
    showPane("main");
    if (messageBoxResult(dialog) != kMessageBoxLeft) return;
    if (dialogId == kBuyBox) {
        const std::int64_t cost = static_cast<std::int64_t>(m_price) * m_qty;
        // Payment comes before the grant, and a failed spend returns early, so no undos are handed
        // out unpaid.
        if (!Wallet(findCommodity("mana"), nullptr).spend(cost)) {
            // The mana may have gone while the box was open: nothing is spent, the bank is offered.
            if (WidgetHost* ui = host())
                ui->showMessageBox(this, kNoManaBox, m_msgNoMana, "MESSAGEBOX_YES", "MESSAGEBOX_NO");
            showPane("mana");
            return;
        }
        Wallet::grant(findCommodity(kCommodity), m_qty, false);
        // Buying only fills the count; the player presses undo again to take the reaction back.
        refresh();
    } else if (dialogId == kNoManaBox) {
        widgetCommands().dispatch(Command("show_bank", {"crossfade"}, ""));
    }
}
