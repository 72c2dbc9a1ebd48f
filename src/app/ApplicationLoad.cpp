// The managers the set-up and the load stage make, and what they read of the application.

#include <string>
#include <utility>

#include "app/Application.h"
#include "progress/AchievementsMng.h"
#include "app/OnlineFeature.h"
#include "core/ConfigKeys.h"
#include "core/Device.h"
#include "core/StringUtils.h"
#include "core/SavePath.h"
#include "game/Game.h"
#include "game/LogicEpisode.h"
#include "kit/ofLog.h"
#include "online/net/Networking.h"
#include "shop/model/Commodity.h"
#include "shop/model/CommodityManager.h"
#include "ui/Layout.h"

namespace {

// Loads sounds, music and card images, and builds the bundles of callbacks through which
// networking, notifications and statistics read the application. The callbacks capture the
// application and look up managers, language and current game when called, not when the bundle is
// made. A bundle can thus be built before those exist, but must not be used after the application
// is gone.
constexpr char kSoundsFile[] = "sounds/sounds.xml";
constexpr char kMusicFile[] = "sounds/music.xml";
constexpr char kElementImagesFile[] = "elements/elements.xml";
constexpr char kGroupImagesFile[] = "groups/groups.xml";
// The goods the statistics report the counts of.
// A sound option is on only when its whole text is a decimal number other than 0.
bool optionOn(const Config* config, const char* key) {
    // Without a configuration the option counts as off.
    if (!config) return false;
    const std::string text = config->getString(key);
    if (text.empty()) return false;
    bool any = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // One leading sign is allowed when something follows it, so "-5" is on while a lone "-"
        // falls through to the digit test and is off.
        if (i == 0 && (c == '-' || c == '+') && text.size() > 1) continue;
        if (c < '0' || c > '9') return false;
        // Remembers a non-zero digit but keeps scanning, since a later bad character still turns
        // the option off: "10" is on, "00" is off and "1x" is off.
        any = any || c != '0';
    }
    return any;
}

}  // namespace

void Application::createNetworking() {
    if (auto* online = feature<OnlineFeature>()) online->createNetworking();
}

NetworkingHooks Application::networkingHooks() {
    NetworkingHooks hooks;
    hooks.languageCode = [this] {
        // Falls back to "EN" until a language is loaded, so the request API gets a code in any
        // case; the statistics get an empty string instead.
        return m_localization && m_localization->isLanguageLoaded() ? m_localization->currentLanguage() : std::string("EN");
    };
    hooks.openedElementsCount = [this] { return static_cast<unsigned>(m_gameFlow.countOpenedPackageElements()); };
    hooks.grantMana = [this](unsigned amount) {
        CommodityManager* goods = service<CommodityManager>();
        Commodity* mana = goods ? goods->getCommodity("mana") : nullptr;
        // False tells the caller that nothing was granted, because the goods or the mana commodity
        // are not there.
        if (!mana) return false;
        mana->add(static_cast<std::int64_t>(amount), false);
        return true;
    };
    return hooks;
}

void Application::loadSounds() {
    m_soundBank.load(getContentPath(kSoundsFile));
    // The three switches go through optionOn, so a missing configuration leaves effects, voices
    // and music off.
    m_soundBank.setEffectsOn(optionOn(m_config.get(), cfg::kOptionsSound));
    m_soundBank.setVoicesOn(optionOn(m_config.get(), cfg::kOptionsVoice));
    m_music.load(getContentPath(kMusicFile));
    m_music.setAppFlag(optionOn(m_config.get(), cfg::kOptionsMusic));
}

RemoteNotificationHooks Application::remoteNotificationHooks() {
    RemoteNotificationHooks hooks;
    // Hands out a plain pointer; the application keeps ownership, and the pointer is null when
    // there is no configuration.
    hooks.settings = [this] { return m_config.get(); };
    hooks.requestSetToken = [this] {
        if (Networking* networking = service<Networking>()) networking->requestSetToken();
    };
    hooks.runCommand = [this](const std::string& name, const std::vector<std::string>& params) {
        return handleCommand(name, params);
    };
    hooks.goods = [this]() -> CommodityLookup* { return service<CommodityManager>(); };
    hooks.bonusChecker = [this] { return service<BonusChecker>(); };
    // Both conditions are needed: the load has finished and isEmpty() holds at the moment of
    // asking.
    hooks.ready = [this] { return isLoadComplete() && isEmpty(); };
    return hooks;
}

void Application::loadElementImages() {
    // The isLoaded test makes a repeated call harmless, as neither the list nor the atlas is built
    // twice.
    if (m_elementImages && !m_elementImages->isLoaded()) {
        m_elementImages->load(kElementImagesFile);
        // the cards' frames and pictures from one texture: a card's layers join in one draw call
        m_elementImages->buildAtlas();
    }
}

void Application::loadGroupImages() {
    if (m_groupImages && !m_groupImages->isLoaded()) m_groupImages->load(kGroupImagesFile);
}

StatisticsSources Application::statisticsSources() {
    StatisticsSources s;
    s.languageCode = [this] {
        return m_localization && m_localization->isLanguageLoaded() ? m_localization->currentLanguage() : std::string();
    };
    s.visibleOpenedElements = [this] { return static_cast<unsigned>(m_gameFlow.countOpenedPackageElements()); };
    s.currentGameName = [this] { return m_gameFlow.getCurrentGameName(); };
    s.commodityCountsJson = [this] {
        CommodityManager* goods = service<CommodityManager>();
        // An empty string, not empty JSON, stands for a missing goods manager.
        return goods ? goods->countsToJson() : std::string();
    };
    // The goods' events carry the game model's interface (a hint's use names it so), which sits
    // at another address in a commodity than the record itself.
    s.commodityName = [](EventParam commodity) {
        // The number must first be read back as the pointer type it was sent as; only then can
        // dynamic_cast find the commodity. Casting it directly to Commodity would give a wrong
        // address. A null parameter ends as an empty name.
        const auto* good = dynamic_cast<const Commodity*>(reinterpret_cast<const ICommodity*>(commodity));
        return good ? std::string(good->getName()) : std::string();
    };
    // The parameter must be a live Game sent as a Game pointer, since it is used without a test.
    s.gameEpisodeType = [](EventParam game) { return reinterpret_cast<Game*>(game)->getGameType(); };
    s.gameEpisodeName = [](EventParam game) {
        const LogicEpisode* episode = reinterpret_cast<Game*>(game)->getEpisode();
        // A game may have no episode; its name is then empty.
        return episode ? episode->getName() : std::string();
    };
    s.layoutName = [](EventParam layout) {
        // Layouts travel on the bus as widgets.
        const auto* asLayout = dynamic_cast<const Layout*>(reinterpret_cast<const Widget*>(layout));
        return asLayout ? asLayout->getLayoutName() : std::string();
    };
    s.currentGameProgress = [this] {
        Game* game = m_gameFlow.getCurrentGame();
        // With no game running the progress is 0 of 0, so whoever divides by the total must expect
        // zero.
        if (!game) return std::pair<unsigned, unsigned>(0, 0);
        const auto [done, total] = game->getProgress(false, false, false);
        return std::pair<unsigned, unsigned>(static_cast<unsigned>(done), static_cast<unsigned>(total));
    };
    // Compared when asked, so a launch source set after this bundle was built still counts.
    s.launchedFromRemoteNotification = [this] { return m_launchSource == 1; };
    // Needs a valid achievement in the event, as the pointer is followed unchecked.
    s.achievementName = [](EventParam achievement) { return reinterpret_cast<const Achievement*>(achievement)->name; };
    return s;
}
