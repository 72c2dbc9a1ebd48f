/*
 * Keeps a table from packed 32-bit codes to actions and runs one when a screen hands in a
 * candidate selection with the trigger as its confirmation. Check packs both selections, filters
 * them and passes the code to run; the application's constructor fills the table through the same
 * registerCheat that other code uses. The actions hold the application by reference, so it must
 * outlive the table.
 */
#include "app/Cheats.h"

#include <utility>

#include "app/Application.h"
#include "core/ConfigKeys.h"
#include "core/Event.h"
#include "core/EventNames.h"
#include "core/StringUtils.h"
#include "online/cloud/CloudManager.h"
#include "online/net/Networking.h"
#include "promo/PromoManager.h"
#include "shop/model/CommodityManager.h"
#include "promo/FullscreenPromoOperator.h"
#include "ui/MessageBoxDebugCheat.h"

Cheats::Cheats() = default;

Cheats::Cheats(Application& app) : m_app(&app) {
    registerCheat(kAddMana, [&app] {
        CommodityManager* goods = app.service<CommodityManager>();
        // Without the shop's manager or the "mana" commodity nothing is granted, though the box
        // still appears.
        if (ICommodity* mana = goods ? goods->getCommodity("mana") : nullptr) mana->add(kGrantedMana, false);
        app.showMessageBox(nullptr, 0, "+10000", "DISMISS", "");
    });
    registerCheat(kRequestPromos, [] { PromoManager::instance().requestPromos(); });
    registerCheat(kShowFullscreenPromo, [] { FullscreenPromoOperator::instance().showPromo(); });
    registerCheat(kShowGameOver, [&app] { app.handleCommand("layout", {"GameOver", "crossfade"}); });
    registerCheat(kToggleAdvancedConfiguration, [&app] {
        Config* config = app.getConfig();
        if (!config) return;
        // Flips the stored setting, saves it, and then asks for the configuration again, so the
        // request goes out with the new value already in place.
        const bool on = !parseBool(config->getString(cfg::kInternalAdvancedConfiguration));
        config->setBool(cfg::kInternalAdvancedConfiguration, on);
        app.showMessageBox(nullptr, 0, on ? "enabled" : "disabled", "DISMISS", "");
        if (Networking* networking = app.service<Networking>()) networking->requestConfig();
    });
    registerCheat(kShowAdDebug, [] { sendNamedEvent(kEventAdShowDebug, 0, 0); });
    registerCheat(kShowDebugCheatBox, [this, &app] {
        // One box at a time; a closed one is replaced, so the keys are read anew.
        if (m_debugBox && !m_debugBox->hasClosed()) return;
        m_debugBox = std::make_unique<MessageBoxDebugCheat>();
        app.fillMessageBox(m_debugBox.get(), "", nullptr, 0, "", "");
    });
    registerCheat(kCloudDebugUpload, [&app] {
        // nothing before the load made the manager
        if (CloudManager* cloud = app.service<CloudManager>()) cloud->startDebugUpload();
    });
}

Cheats::~Cheats() {
    // The dialog queue may still point at the box, which is freed with this object, so it must
    // forget it first.
    if (m_debugBox && m_app) m_app->getDialogQueue().forgetDialog(m_debugBox.get());
}

bool Cheats::registerCheat(std::uint32_t code, Action action) {
    if (code == 0 || !action || hasCheat(code)) return false;
    m_actions.emplace(code, std::move(action));
    return true;
}

bool Cheats::run(std::uint32_t code) const {
    auto it = m_actions.find(code);
    if (it == m_actions.end()) return false;
    // A copy: the action may register further cheats.
    const Action action = it->second;
    action();
    return true;
}

void Cheats::check(const std::vector<int>& candidate, const std::vector<int>& confirming) const {
    const std::uint32_t code = packCode(candidate);
    // The trigger cannot be its own candidate: entering it twice runs nothing. Code 0 marks a
    // selection that is too short.
    if (code == 0 || code == packCode(confirming) || packCode(confirming) != kTriggerCode) return;
    run(code);
}

std::uint32_t Cheats::packCode(const std::vector<int>& selection) {
    if (selection.size() < 4) return 0;
    // The values are taken in the order first, fourth, third, second: (0, 1, 2, 3) becomes the
    // bytes 1, 4, 3, 2, so 0x01040302. Four values of -1 wrap to 0, which check ignores.
    auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(selection[i] + 1); };
    return packCode(byte(0), byte(3), byte(2), byte(1));
}
