// The application's command vocabulary: what each command name that reaches the empty handler
// name does with its parameters. Main thread only; self calls and dispatched commands run
// synchronously, inside the outer command.

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/Application.h"
#include "shop/model/InAppManager.h"
#include "app/MessageBoxFrameProgress.h"
#include "app/ResetDelegate.h"
#include "core/ConfigKeys.h"
#include "core/Event.h"
#include "core/EventNames.h"
#include "core/Localization.h"
#include "core/SafeFormat.h"
#include "core/SharedConstants.h"
#include "core/StringUtils.h"
#include "game/Game.h"
#include "game/LogicEpisode.h"
#include "kit/ofLog.h"
#include "online/social/SocialNetworks.h"
#include "online/social/SocialTaskQueue.h"
#include "platform/host/Launch.h"
#include "shop/screens/MessageBoxPentagram.h"
#include "screens/menus/PlayMenuLandscape.h"
#include "ui/Dialog.h"
#include "ui/KMessageBox.h"
#include "ui/Layout.h"
#include "ui/WidgetXmlSymbolResolver.h"

namespace {

using Params = std::vector<std::string>;
using CommandFn = bool (*)(Application&, const Params&);

// Gives the parameter at that index, or a shared empty string when the list is shorter, so
// handlers can read optional parameters without a size check. With the one-element list {"map"},
// param(p, 1) is "". The result is a reference into the list, so it lives no longer than the list
// does.
const std::string& param(const Params& params, std::size_t index) {
    static const std::string kNone;
    return index < params.size() ? params[index] : kNone;
}

// Layout names cut at "," and ";", trimmed, empty ones dropped.
std::vector<std::string> layoutNames(const std::string& list) {
    std::vector<std::string> names;
    split(names, list, ",;", true);
    return names;
}

// The parameter is made from the address of the string, not from its characters, so the string has
// to stay alive for as long as a receiver may read it.
EventParam textParam(const std::string& text) { return toEventParam(&text); }

// The address a named link ("review", "invite") gives: the device's review link, its link of that
// name, then the links file; "" when none of them is an address the opener takes.
std::string namedAddress(Device& device, const std::string& name) {
    // Candidates are gathered in order of preference and the first openable one wins, so an
    // unusable entry early in the list doesn't hide a good one further down.
    std::vector<std::string> candidates;
    if (name == "review") candidates.push_back(device.getReviewLink());
    candidates.push_back(device.getLinkByName(name));
    candidates.push_back(device.getPlistLink(name));
    for (const std::string& address : candidates)
        if (host::isOpenableAddress(address)) return address;
    return {};
}

// Only http, https and mailto addresses reach the opener; a link name opens what its link gives.
void openAddress(Device& device, const std::string& link) {
    // A link that is already an openable address is used as it stands; the lookup by name is only
    // the fallback. When neither gives an address, the link is logged and nothing is opened.
    const std::string address = host::isOpenableAddress(link) ? link : namedAddress(device, link);
    if (address.empty()) {
        ofLogError("Application") << "no address to open for the link \"" << link << "\"";
        return;
    }
    device.openUrl(address);
}

// Takes the layout name and an optional animation name. The result of a handler becomes the result
// of Application::handleCommand; here false means the layout name was missing.
bool commandLayout(Application& app, const Params& p) {
    if (p.empty()) return false;
    app.switchLayout(p[0], param(p, 1));
    return true;
}

bool commandBack(Application& app, const Params&) {
    app.switchLayout(Application::kLayoutBack, std::string());
    return true;
}

// Accepts several candidate layouts in the first parameter, as in "shop,map", and an animation in
// the second. It returns false even after the request has been passed to the switcher, so the
// result says nothing about success.
bool commandBackToLayout(Application& app, const Params& p) {
    if (p.empty()) return false;
    app.getLayoutSwitcher().backToLayout(layoutNames(p[0]), param(p, 1));
    return false;
}

// Hands the names to popHistoryTo and asks for no switch itself. Testing param(p, 0) covers both a
// missing and an empty name, which makes p[0] valid inside the branch.
bool commandLayoutPopTo(Application& app, const Params& p) {
    if (!param(p, 0).empty()) app.getLayoutSwitcher().popHistoryTo(layoutNames(p[0]));
    return false;
}

bool commandPreload(Application& app, const Params& p) {
    if (!p.empty()) app.getLayoutSwitcher().preloadLayout(p[0]);
    return false;
}

bool commandUrl(Application& app, const Params& p) {
    if (p.empty()) return false;
    Device* device = getDevice();
    // Without a device the command still counts as handled; only a missing parameter gives false.
    if (!device) return true;
    using Getter = std::string (Device::*)();
    // Maps symbolic link names to the device getter that supplies the real link. A name that isn't
    // listed stays unchanged and goes to openAddress, which can still resolve it.
    static const std::pair<const char*, Getter> kLinks[] = {
        {"zsFreeLink", &Device::getZSFreeLink}, {"zfFreeLink", &Device::getZFFreeLink},
        {"zcFreeLink", &Device::getZCFreeLink}, {"zlFreeLink", &Device::getZLFreeLink},
        {"znFreeLink", &Device::getZNFreeLink}, {"zsLink", &Device::getZSLink},
        {"zfLink", &Device::getZFLink},         {"zcLink", &Device::getZCLink},
        {"zlLink", &Device::getZLLink},         {"znLink", &Device::getZNLink},
    };
    std::string link = p[0];
    // Each key is tested against the link as it reads at that point.
    for (const auto& [key, getter] : kLinks)
        if (link == key) link = (device->*getter)();
    openAddress(*device, link);
    // Runs whether or not an address was opened, since openAddress reports nothing back. The
    // comparison uses the link after the substitutions above.
    if (link == "review") {
        // Static because the event parameter carries the address of this string.
        static const std::string kReviewer = "Reviewer";
        sendNamedEvent(kEventCheckAchievement, toEventParam(&app), textParam(kReviewer));
    }
    return true;
}

bool commandMsgBoxCommodity(Application& app, const Params& p) {
    if (p.empty()) return false;
    auto* box = app.getFrameProgressBox(p[0]);
    app.fillMessageBox(box, std::string(), box, 0, "DISMISS", std::string());
    return false;
}

bool commandUseHint(Application& app, const Params& p) {
    if (!p.empty()) sendNamedEvent(kEventArtifactUseHint, toEventParam(&app), textParam(p[0]));
    return false;
}

bool commandMsgBox(Application& app, const Params& p) {
    if (p.empty()) return false;
    // This one name selects the pentagram box; any other value is used as the message of an
    // ordinary box with a dismiss button.
    if (p[0] == "no_enough_light") {
        auto* box = app.getPentagramBox();
        app.fillMessageBox(box, std::string(), box, 0, std::string(), std::string());
        return true;
    }
    app.showMessageBox(nullptr, 0, p[0], "DISMISS", std::string());
    return true;
}

// What a locked thing needs before it opens (a locked artifact tapped): the text and Dismiss.
bool commandMsgBoxUpgrade(Application& app, const Params& p) {
    if (p.empty()) return false;
    app.showMessageBox(nullptr, 0, p[0], "DISMISS", std::string());
    return true;
}

// "main_game" is an alias that is replaced by whatever game the flow currently names as the one to
// play; other values are taken as the game's own name.
bool commandSelectEpisode(Application& app, const Params& p) {
    if (p.empty()) return false;
    GameFlow& flow = app.getGameFlow();
    flow.leaveCurrentGame(p[0] == "main_game" ? flow.getGameToPlay() : p[0]);
    return true;
}

bool commandGameLayout(Application& app, const Params& p) {
    GameFlow& flow = app.getGameFlow();
    // A zero-length step, run before the current game is read so that the checks below work on the
    // state after the update.
    flow.update(0.0);
    Game* game = flow.getCurrentGame();
    // Nothing to lay out without a current game.
    if (!game) return false;
    // A completed game passes even when it can't be opened now. One that is neither completed nor
    // openable leads to the main game menu, and the latest history entry is dropped before that
    // switch is requested.
    if (!game->isCompleted() && !game->canBeOpened()) {
        app.getLayoutSwitcher().dropLastHistory();
        app.switchLayout(kLayoutMainGameMenu, std::string());
        return true;
    }
    app.showRequestedGameLayout(param(p, 1));
    // Applied only after the layout has been requested, because showRequestedGameLayout reads the
    // requested name and the waiting result from the flow first.
    flow.applyPendingFinish();
    if (!p.empty() && game->getGameType() == kGameModeQuest)
        sendNamedEvent(kEventQuestOpen, toEventParam(&app), textParam(p[0]));
    return true;
}

// Announces the episode, selects it, unlocks it and then shows its layout. The unlock has to come
// before commandGameLayout, which turns away a game that is neither completed nor openable. The
// same list serves both steps: with {"ep2", "crossfade", "1"}, "ep2" is selected and "crossfade"
// becomes the animation.
bool commandPlayEpisode(Application& app, const Params& p) {
    if (p.empty()) return false;
    sendNamedEvent(kEventPlayEpisode, toEventParam(&app), textParam(p[0]));
    commandSelectEpisode(app, p);
    if (Game* game = app.getGameFlow().getCurrentGame()) game->unlock();
    return commandGameLayout(app, p);
}

bool commandExit(Application& app, const Params&) {
    app.confirmExit();
    return true;
}

bool commandForceExit(Application&, const Params&) {
    if (Device* device = getDevice()) device->exitApplication();
    return true;
}

bool commandAddMessage(Application& app, const Params& p) {
    if (!param(p, 0).empty()) app.getMessageBoard()->addMessage(p[0], param(p, 1));
    return false;
}

bool commandClearMessage(Application& app, const Params& p) {
    if (!param(p, 0).empty()) app.getMessageBoard()->clearMessages(p[0]);
    return false;
}

// With the config flag set, the restore starts at once. Otherwise, and also when there is no
// config, the player is asked first, with the application as the delegate and kDialogRestoreInapps
// as the dialog id.
bool commandRestoreInapps(Application& app, const Params&) {
    Config* config = app.getConfig();
    if (config && config->getBool(cfg::kDisableQueryRetrivePurchases)) {
        if (InAppManager* inApps = app.service<InAppManager>()) inApps->restorePurchases();
        return false;
    }
    app.showMessageBox(&app, Application::kDialogRestoreInapps, "MESSAGEBOX_RESTORE_INAPPS",
                       "MESSAGEBOX_RESTORE_INAPPS_OK", "MESSAGEBOX_RESTORE_INAPPS_CANCEL");
    return false;
}

bool commandBannerStat(Application&, const Params& p) {
    if (!p.empty()) sendNamedEvent(kEventBannerClick, 0, textParam(p[0]));
    return false;
}

bool commandUniverseBannerStat(Application&, const Params& p) {
    if (!p.empty()) sendNamedEvent(kEventUniverseBannerClick, 0, textParam(p[0]));
    return false;
}

bool commandMusicSetPlayList(Application& app, const Params& p) {
    if (!p.empty()) app.getMusicManager().setPlayList(p[0]);
    return true;
}

bool commandSocialConnect(Application&, const Params& p) {
    if (!p.empty()) socialConnect(p[0], SocialTaskQueue::instance(), nullptr);
    return false;
}

bool commandShowGameProgress(Application& app, const Params& p) {
    Game* game = app.getGameFlow().getCurrentGame();
    if (!game) return false;
    const auto [done, total] = game->getProgress(false, false, false);
    // Whole percent, rounded down: 2 of 3 gives 66. The widening to long long keeps the
    // multiplication by 100 from overflowing int, and a total of zero gives 0 instead of a
    // division by zero.
    const int percent = total > 0 ? static_cast<int>(static_cast<long long>(done) * 100 / total) : 0;
    // Stored before the layout is requested, so the value is already in place when the next screen
    // appears. It is written even if no layout name was given.
    game->setProperty("last_viewed_progress", std::to_string(percent));
    commandLayout(app, p);
    return false;
}

bool commandInvite(Application& app, const Params&) {
    Device* device = getDevice();
    if (!device) return false;
    // A device that can't send HTML mail gets the "invite" link opened instead; the mail template
    // is not read in that case.
    if (!device->canSendHTMLMail()) {
        openAddress(*device, "invite");
        return false;
    }
    const std::string subject = localizeOrKey("W8_SHARE_INVITE_DESCRIPTION");
    Localization* localization = mainLocalization();
    // The template is looked up in the folder of the current language, so each language needs its
    // own invite.html there.
    const std::string path = (localization ? localization->currentLanguageFolder() : std::string()) + "/invite.html";
    std::string body;
    device->readDataFile(path, body);
    Application::fillInvitePlaceholders(body, path, &app);
    device->sendMail(std::string(), subject, body);
    return false;
}

bool commandRateGame(Application& app, const Params&) {
    if (Device* device = getDevice()) device->rateGame();
    Dialog* shown = app.getDialogQueue().currentDialog();
    // The rating dialog is cancelled only if it is the one on show; another dialog stays open. The
    // suggestion flag is cleared afterwards even when there is no device.
    if (shown && shown->getName() == "RateAndReviewDialog") shown->cancel();
    if (Config* config = app.getConfig()) config->setBool(cfg::kConfigShouldSuggestRateAndReview, false);
    return false;
}

// Keeps a command name known while doing nothing. Because the name is found in the table, the
// lookup never goes on to the feature commands.
bool commandNothing(Application&, const Params&) { return false; }

bool commandIntroShowed(Application& app, const Params&) {
    if (Config* config = app.getConfig()) config->setBool(cfg::kShowedIntro, true);
    return false;
}

// A missing config counts as "not shown", which sends the play commands straight to the game
// instead of a menu.
bool introShown(Application& app) {
    Config* config = app.getConfig();
    return config && config->getBool(cfg::kShowedIntro);
}

// Starts the flow's game to play through the same path as the play_episode command. If that game
// can't be found or opened, nothing happens and the current screen stays.
void playGameToPlay(Application& app) {
    GameFlow& flow = app.getGameFlow();
    const std::string name = flow.getGameToPlay();
    Game* game = flow.findGame(name);
    if (game && game->canBeOpened()) commandPlayEpisode(app, {name, "crossfade", "1"});
}

bool commandPixelPlay(Application& app, const Params&) {
    // Once the intro has been shown, the command leads to the main game menu. It goes through the
    // registry as a "layout" command and runs synchronously, so the request has been made by the
    // time this returns.
    if (introShown(app)) {
        CommandRegistry::instance().dispatch(Command("layout", {kLayoutMainGameMenu}, ""));
        return false;
    }
    playGameToPlay(app);
    return false;
}

// The parameters are layout names for the history and matter only before the intro has been shown;
// afterwards the play menu opens and they are ignored.
bool commandMainMenuPlay(Application& app, const Params& p) {
    if (introShown(app)) {
        CommandRegistry::instance().dispatch(Command("layout", {kLayoutPlayMenu, "crossfade", "1"}, ""));
        return false;
    }
    // Going back later passes through them.
    for (const std::string& name : p) app.getLayoutSwitcher().appendHistory(name);
    playGameToPlay(app);
    return false;
}

bool commandGotoLayout(Application& app, const Params& p) {
    // With {"a", "b", "c"} the history is emptied and refilled with b, then c, before the switch
    // to a is requested. With a single name the history is left as it is.
    if (p.size() >= 2) {
        ChangeWidgetController& switcher = app.getLayoutSwitcher();
        switcher.clearHistory();
        for (std::size_t i = 1; i < p.size(); ++i) switcher.appendHistory(p[i]);
    }
    commandLayout(app, p);
    return false;
}

bool commandResetEpisode(Application& app, const Params& p) {
    // The application takes ownership of the delegate and hands back a plain pointer. The box is
    // answered after this function has returned, so a local delegate would be gone by then.
    // Nothing is reset here; that waits for the answer.
    DialogDelegate* delegate = app.keepDelegate(std::make_unique<ResetDelegate>(app, p));
    app.showMessageBox(delegate, 0, "RESET_CONFIRM", "MESSAGEBOX_YES", "MESSAGEBOX_NO");
    return false;
}

bool commandAllGames(Application&, const Params&) {
    Device* device = getDevice();
    if (!device) return false;
    const std::string link = device->getAllQuenlixGamesLink();
    // An empty link is skipped quietly; openAddress would log it as an error.
    if (!link.empty()) openAddress(*device, link);
    return false;
}

// Built on the first call and shared afterwards. Names are matched exactly, including case and
// spelling, so "send_univers_banner_stat" must stay as written for the commands that use it.
const std::map<std::string, CommandFn>& commandTable() {
    static const std::map<std::string, CommandFn> table = {
        {"layout", commandLayout},
        {"back", commandBack},
        {"back_to_layout", commandBackToLayout},
        {"layout_pop_to", commandLayoutPopTo},
        {"preload", commandPreload},
        {"url", commandUrl},
        {"msg_box_commodity", commandMsgBoxCommodity},
        {"use_hint", commandUseHint},
        {"msg_box", commandMsgBox},
        {"msg_box_upgrade", commandMsgBoxUpgrade},
        {"play_episode", commandPlayEpisode},
        {"select_episode", commandSelectEpisode},
        {"game_layout", commandGameLayout},
        {"exit", commandExit},
        {"force_exit", commandForceExit},
        {"add_message", commandAddMessage},
        {"clear_message", commandClearMessage},
        {"restore_inapps", commandRestoreInapps},
        {"send_banner_stat", commandBannerStat},
        {"send_univers_banner_stat", commandUniverseBannerStat},
        {"music_set_pl", commandMusicSetPlayList},
        {"social_connect", commandSocialConnect},
        {"show_game_progress", commandShowGameProgress},
        {"invite", commandInvite},
        {"rate_game", commandRateGame},
        {"show_promo_box", commandNothing},
        {"intro_showed", commandIntroShowed},
        {"pixel_play", commandPixelPlay},
        {"main_menu_play", commandMainMenuPlay},
        {"goto_layout", commandGotoLayout},
        {"reset_episode", commandResetEpisode},
        {"goto_AllQuenlixGames", commandAllGames},
    };
    return table;
}

}  // namespace

// Built-in commands are looked up before the feature commands, so a feature can't replace a name
// from the table. An unknown name gives false, but so do many handlers that did their work, so
// false alone doesn't mean the command was unknown.
bool Application::handleCommand(const std::string& name, const std::vector<std::string>& params) {
    const auto& table = commandTable();
    if (auto entry = table.find(name); entry != table.end()) return entry->second(*this, params);
    auto featureEntry = m_featureCommands.find(name);
    return featureEntry != m_featureCommands.end() && featureEntry->second(params);
}

// Turns the layout the game flow asks for into a switch. It first gets past a result screen with
// nothing left to show, then either refreshes the layout already on screen or redirects a page to
// the screen that holds it, and finally requests the switch.
void Application::showRequestedGameLayout(const std::string& animation) {
    std::string layout = m_gameFlow.getRequestedLayoutName();
    // The switcher ignores a request for the layout on screen, so a game asking for the screen
    // that shows would keep the player on it for good (the result screen when the goal's result
    // is left and the next episode announces its first element).
    const auto onScreen = [this](const std::string& name) {
        // A layout counts as on screen only while the switcher is at rest. During a switch or with
        // a request waiting, the current name may soon be outdated, so the normal switch is used.
        return !name.empty() && name == m_layoutSwitcher.getCurrentName() && !m_layoutSwitcher.isSwitching() &&
               !m_layoutSwitcher.hasPendingRequest();
    };
    if (onScreen(layout) && layout == kLayoutReactionResult && !m_gameFlow.reactionResults().hasResult()) {
        // No result waits (the screen on show took it already): what asked for the screen is
        // done, and the game names its layout again.
        m_gameFlow.applyPendingFinish();
        // The zero-length update follows the finish so that the flow can settle on its next layout
        // before the name is read again.
        m_gameFlow.update(0.0);
        layout = m_gameFlow.getRequestedLayoutName();
    }
    // Stored under the name the game asked for, before a page is replaced by its containing screen
    // below, so the parameter belongs to the page. It also has to be in place before the layout
    // appears again.
    m_layoutParams[layout] = m_gameFlow.getRequestedLayoutParam();
    if (onScreen(layout)) {
        // Shown again, it reads what it shows anew.
        if (Layout* current = findCurrentLayout()) {
            // Runs the hide and show callbacks in their usual order without a switch. This path
            // returns early, so a completed episode waiting in the queue is not announced here.
            current->didDisappear();
            current->willAppear();
            current->didAppear();
            return;
        }
    }
    // A page of another screen (the wide play menu's quests page) is shown inside that screen.
    const LayoutManager::Descriptor* descriptor = m_layouts ? m_layouts->findDescriptor(layout) : nullptr;
    if (descriptor && !descriptor->shownIn.empty() && descriptor->shownIn == kLayoutPlayMenu) {
        // Clearing first leaves the newly requested page as the only message, so an older request
        // can't be picked up in its place.
        m_board.clearMessages(PlayMenuLandscape::kRightQueue);
        m_board.addMessage(PlayMenuLandscape::kRightQueue, layout);
        layout = descriptor->shownIn;
    }
    switchLayout(layout, animation);
    // On the reaction, result and teaser layouts the announcement is held back. The message stays
    // in its queue until a later call ends on another layout. After a page redirect, the name
    // tested is that of the containing screen.
    if (layout != kLayoutReaction && layout != kLayoutReactionResult && layout != kLayoutTeaser)
        announceCompletedEpisode();
}

void Application::announceCompletedEpisode() {
    // Popping removes the message, so an episode is announced once; an empty name means none was
    // waiting.
    const std::string name = m_board.popMessage(kEpisodeCompletedQueue);
    if (name.empty()) return;
    Game* game = m_gameFlow.findGame(name);
    LogicEpisode* episode = game ? game->getEpisode() : nullptr;
    // Falls back to the queued name when the game, its episode or the "gameName" property is
    // missing. The chosen text is then localized, or used as it is if it is no key.
    const std::string title = localizeOrKey(episode ? episode->getPropertyOr("gameName", name) : name);
    playSound("synthesis_complete");
    // The box shows the text as given when it is no key: the episode's name is filled in here.
    showMessageBox(nullptr, 0, safeFormat(localizeOrKey(kEpisodeCompletedText), {title}), "MESSAGEBOX_CONTINUE", "");
}

// Replaces {name} parts in place. For "Hi {x}!" the braces are at 3 and 5, "x" is resolved, and
// those three characters are swapped for the value; with "Ann" the search goes on at 6. The path
// is used only for the error message.
void Application::fillInvitePlaceholders(std::string& body, const std::string& path, WidgetHost* host) {
    WidgetXmlSymbolResolver resolver(nullptr, host);
    std::size_t open = body.find('{');
    while (open != std::string::npos) {
        const std::size_t close = body.find('}', open + 1);
        // An opening brace with no closing one ends the work: the rest of the text stays as it is,
        // while replacements already made are kept.
        if (close == std::string::npos) {
            ofLogError("Application") << "error parsing file " << path;
            return;
        }
        const std::string value = resolver.resolve(body.substr(open + 1, close - open - 1));
        body.replace(open, close - open + 1, value);
        // Past the inserted value: a value that holds a brace is never read as a placeholder.
        open = body.find('{', open + value.size());
    }
}
