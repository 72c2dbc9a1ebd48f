/*
 * Shows a granted bonus pack and grants it if it asks for that. showBonusBox reports mana to the
 * statistics, merges the two packs into its own copy, shows that copy's text and applies the same
 * copy, so the box and the grant agree.
 */
#include "shop/BonusChecker.h"

#include <limits>
#include <utility>

#include "core/Event.h"
#include "core/EventNames.h"
#include "core/IAppInterface.h"
#include "core/Localization.h"
#include "shop/BonusPack.h"
#include "shop/Commodity.h"

namespace {

constexpr char kStatManaReward[] = "STAT_MANA_REWARD_RECEIVED";
constexpr char kDismissCaption[] = "DISMISS";

// Adds in 64 bits, so two large 32-bit amounts cannot wrap round to a small one before the cap is
// applied.
std::uint32_t addSaturated(std::uint32_t a, std::uint32_t b) {
    const std::uint64_t sum = static_cast<std::uint64_t>(a) + b;
    return sum > BonusPackItem::kMaxAmount ? BonusPackItem::kMaxAmount : static_cast<std::uint32_t>(sum);
}

}  // namespace

std::unique_ptr<BonusPack> mergeBonusPacks(const BonusPack* boughtPack, const BonusPack* pack, bool& bought) {
    bought = boughtPack != nullptr;
    if (!boughtPack) return pack ? std::make_unique<BonusPack>(*pack) : nullptr;
    auto merged = std::make_unique<BonusPack>(*boughtPack);
    if (!pack) return merged;
    for (const BonusPackItem& item : pack->items) {
        // Searched anew for each item, since push_back may move the list and leave an older
        // pointer dangling. A good that the free pack names twice is therefore added to its own
        // first entry.
        BonusPackItem* same = nullptr;
        for (BonusPackItem& mine : merged->items)
            if (mine.commodity && item.commodity && mine.commodity->getName() == item.commodity->getName()) same = &mine;
        if (!same) {
            merged->items.push_back(item);
        } else if (!same->isUnknownAmount() && !item.isUnknownAmount()) {
            same->amount = addSaturated(same->amount, item.amount);
        }
    }
    return merged;
}

std::string bonusBoxText(const BonusPack& pack, bool bought, const std::string& messageKey) {
    std::string text;
    if (!bought && !pack.header.empty()) text = localizeOrKey(pack.header) + "\n";
    text += localizeOrKey(messageKey);
    for (const BonusPackItem& item : pack.items) {
        if (!item.commodity || !item.showAmount) continue;
        const CommodityInfo& info = item.commodity->getInfo();
        const std::string title = localizeOrKey(info.title.empty() ? item.commodity->getName() : info.title);
        text += "\n" + title + ": " + (item.isUnknownAmount() ? std::string("?") : std::to_string(item.amount));
    }
    return text;
}

void BonusChecker::showBonusBox(const BonusPack* boughtPack, const BonusPack* pack, const std::string& messageKey,
                                DialogDelegate* delegate) {
    const BonusPack* reported = pack ? pack : boughtPack;
    // Past this point at least one pack exists, so the merged pack below is never null.
    if (!reported) return;
    const std::uint32_t mana = reported->getItemAmount("mana");
    if (mana != 0) {
        // Held in a local because the event gets only a pointer to the text, which must live until
        // the send returns.
        const std::string json = reported->toJson();
        sendNamedEvent(kEventCommonSendStatCstring, toEventParam(kStatManaReward), toEventParam(json.c_str()));
    }
    bool bought = false;
    std::unique_ptr<BonusPack> shown = mergeBonusPacks(boughtPack, pack, bought);
    ++m_shownBoxes;
    if (IAppInterface* ui = IAppInterface::instance())
        ui->showMessageBox(delegate, 0, bonusBoxText(*shown, bought, messageKey), kDismissCaption, "");
    // Outside the interface check, so the goods are granted even when no box could be shown. With
    // both packs given, the copy comes from the bought one and its needApply decides.
    if (shown->needApply) shown->apply(bought);
}
