/*
 * Hands a screen's pack to the bonus checker on appearing, with a flag in the settings deciding
 * whether that has happened before.
 */
#include "shop/screens/FirstVisitBonus.h"

#include "core/Config.h"
#include "kit/ofLog.h"
#include "shop/model/BonusChecker.h"
#include "shop/model/BonusPack.h"
#include "shop/model/CommodityManager.h"
#include "shop/screens/CommodityWidgets.h"
#include "ui/WidgetHost.h"

void FirstVisitBonus::willAppear() {
    Widget::willAppear();
    if (!hasProperty("cfg_id") || !hasProperty("pack_id") || isSteamStore()) return;
    const std::string cfgId = getPropertyOr("cfg_id", "");
    const std::string packId = getPropertyOr("pack_id", "");
    Config* config = widgetSettings();
    if (cfgId.empty() || packId.empty() || !config || config->getBool(cfgId)) return;
    CommodityManager* goods = shopCommodities(host());
    BonusPack* pack = goods ? goods->getBonusPack(packId) : nullptr;
    BonusChecker* checker = hostBonusChecker(host());
    if (!pack) {
        ofLogError("FirstVisitBonus") << "widget \"" << getName() << "\": the pack \"" << packId
                                      << "\" does not exist; nothing is given";
        return;
    }
    if (!checker) return;
    // Written into the manager's own pack, so the name stays there for later uses; a stat already
    // set is kept.
    if (pack->stat.empty()) pack->stat = "first_visit_bonus";
    checker->showBonusBox(nullptr, pack, getPropertyOr("desc", ""), nullptr);
    // Set last: the returns above leave the flag unset, so the next appearance tries again.
    config->setBool(cfgId, true);
}
