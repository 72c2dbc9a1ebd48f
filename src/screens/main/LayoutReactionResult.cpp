/*
 * Shows the outcome of a reaction and carries out what follows from it. On each show willAppear
 * undoes the previous one, takes the waiting outcome from the game flow and passes it through the
 * steps that fill the buttons, icons, properties, title, headings and sounds. readResults fills
 * the result list, the new-element count and the title name, which the later steps and the "wiki"
 * command rely on, so it must run before them. New elements also lead to progress rewards.
 * handleCommand serves the buttons, and "back" may start another show on the same object.
 */
#include "screens/main/LayoutReactionResult.h"

#include <algorithm>
#include <cstdlib>
#include <set>

#include "GameFlow/GameFlow.h"
#include "anim/ImageEffectors.h"
#include "core/Command.h"
#include "core/Config.h"
#include "core/ConfigKeys.h"
#include "core/Device.h"
#include "core/Event.h"
#include "core/Localization.h"
#include "core/SafeFormat.h"
#include "core/SharedConstants.h"
#include "core/StringUtils.h"
#include "core/IAppInterface.h"
#include "core/IApplication.h"
#include "core/ICommodity.h"
#include "game/Pentagram.h"
#include "online/social/ShareTexts.h"
#include "online/social/SocialTaskQueue.h"
#include "platform/host/CrtRand.h"
#include "screens/main/MessageBoxShareReaction.h"
#include "screens/main/QuoteWidget.h"
#include "ui/Label.h"
#include "ui/WidgetHost.h"

namespace {

unsigned clamp8(unsigned value) { return std::min(value, 255u); }

// The progress rewards: a setting's number of opened elements unlocks the good once.
struct ProgressReward {
    // Settings key holding the number of opened elements needed; a value of 0 turns the reward
    // off.
    const char* setting;
    const char* commodity;
};
const ProgressReward kProgressRewards[] = {
    {"steam_disable_repetition_enable_after", "disable_repetitions"},
    {"steam_show_final_enable_after", "gray"},
    {"steam_dotted_enable_after", "dotted"},
};
// Any amount above 0 also marks the reward as given, since grantProgressCommodity adds only to a
// count of 0.
constexpr std::int64_t kProgressRewardAmount = 10000;

std::uint32_t setting(WidgetHost* host, const char* key) {
    Config* config = ::widgetSettings(host);
    return config ? config->getUInt(key) : 0;
}

bool settingOn(WidgetHost* host, const char* key) {
    Config* config = ::widgetSettings(host);
    return config && config->getBool(key);
}

// Without a game flow the answer is 0, which reaches no reward threshold.
std::uint32_t openedPackageElements(const Widget& widget) {
    GameFlow* flow = widget.widgetGameFlow();
    return flow ? flow->getElementCounts(std::string(), false).first : 0;
}

}  // namespace

LayoutReactionResult::LayoutReactionResult() = default;

LayoutReactionResult::~LayoutReactionResult() = default;

// A layout may leave out any of these children; a missing one is passed over.
void LayoutReactionResult::setChildVisible(const char* name, bool visible) {
    if (Widget* child = findChild(name, true)) child->setVisible(visible);
}

void LayoutReactionResult::willAppear() {
    Layout::willAppear();
    // The last show's changes must be undone before the lists below are cleared, as those lists
    // are the only record of which widgets were shown and which texts were replaced.
    for (Widget* shown : m_shownProperties) shown->setVisible(false);
    for (const SavedText& saved : m_savedPointTexts) saved.label->setText(false, saved.text);
    m_titleElementName.clear();
    m_backHandled = false;
    m_newElementCount = 0;
    m_resultFlags.clear();
    m_results.clear();
    m_shownProperties.clear();
    m_savedPointTexts.clear();

    Widget* groups = findChild("groups", true);
    Widget* elements = findChild("elements", true);
    showLightLine();
    // Without its two strips the screen shows nothing, and the message waits for a later show.
    if (!groups || !elements) return;

    GameFlow* flow = widgetGameFlow();
    // Taking comes after the check of the strips, so an early return leaves the result waiting.
    // With none waiting, an empty outcome goes through the same steps.
    std::optional<ReactionOutcome> taken = flow ? flow->reactionResults().takeResult() : std::nullopt;
    const ReactionOutcome result = taken ? std::move(*taken) : ReactionOutcome();
    m_game = flow ? flow->findGame(result.game) : nullptr;

    m_isUndo = result.isUndo;
    // Must come after m_game is set, whose last reactions it checks, and before readResults, which
    // may swap the promo button in for two of the buttons set here.
    setupShareButtons(result);
    readResults(result, m_game);
    placeResults(m_game, groups, elements);
    showProperties(result);
    if (auto* quote = dynamic_cast<QuoteWidget*>(findChild("quote", true)))
        quote->setReaction(result.game, result.sources, m_resultFlags);
    showTitleElement();
    startNewElementFlash();
    playResultSounds(m_newElementCount > 0);
    if (m_newElementCount > 0) {
        // The event carries the address of the member, not the number itself.
        sendNamedEvent(widgetEvents(), "event_element_discovered", toEventParam(this), toEventParam(&m_newElementCount));
        grantProgressRewards();
    }
    sendNamedEvent(widgetEvents(), "event_in_reaction_result", toEventParam(this), 0);
}

// Shows how many whole shares of power per new element fit into the maximum. Both values are
// capped at 255, and the share is at least 1 so the division is defined: 100 with a share of 30
// shows 3, and 300 with a share of 20 counts as 255 and shows 12.
void LayoutReactionResult::showLightLine() {
    auto* power = dynamic_cast<Label*>(findChild("power", true));
    if (!power) return;
    if (Pentagram::getLightType() == Pentagram::kNoLightType) {
        power->setVisible(false);
        return;
    }
    power->setVisible(true);
    const unsigned max = clamp8(Pentagram::getMaxPower());
    const unsigned per = std::max(1u, clamp8(Pentagram::getPowerPerNewElement()));
    power->setText(false, safeFormat(localizeOrKey("REACTION_POWER"), {std::to_string(max / per)}));
}

void LayoutReactionResult::showProperties(const ReactionOutcome& result) {
    for (const StringTriple& property : result.propertyChanges) {
        Widget* widget = findChild("property_" + property.first, true);
        if (!widget) continue;
        widget->setVisible(true);
        // Recorded before the points label is looked for, so that a widget without one is hidden
        // again on the next show too.
        m_shownProperties.push_back(widget);
        // A property widget without its number shows as it is.
        auto* points = dynamic_cast<Label*>(widget->findChild("points", true));
        if (!points) continue;
        // Must be saved before the formatted text replaces it; willAppear puts it back, or the
        // next lookup would get the finished text instead of the key.
        m_savedPointTexts.push_back({points, points->getText()});
        // The template is a text key: it is looked up again on every show, also once it was restored.
        points->setText(false, safeFormat(localizeOrKey(points->getText()), {property.third}));
    }
}

// Collects the results known to the game; an unknown name is dropped and counts nowhere. A
// repeated name stays in m_results each time but is handled as new once: two new entries of the
// same name give two list entries and a count of 1.
void LayoutReactionResult::readResults(const ReactionOutcome& result, Game* game) {
    for (const ReactionResultEntry& entry : result.results) {
        const std::string& name = entry.name;
        const bool isNew = entry.isNew;
        Game::ElementInfo* element = game ? game->findElement(name) : nullptr;
        if (!element) continue;
        updatePromoButton(*element);
        // emplace keeps the flag stored first and reports false for a name already seen.
        const bool first = m_resultFlags.emplace(name, isNew).second;
        if (m_titleElementName.empty()) m_titleElementName = name;
        m_results.push_back({element, isNew});
        if (!isNew || !first) continue;
        // game can't be null here, because element was found through it.
        game->addNewInGroup(element->group);
        postOpenGraphElement(name, SocialTaskQueue::instance());
        if (game->getGameType() == "main") postFacebookScore(static_cast<std::int32_t>(openedPackageElements(*this)), SocialTaskQueue::instance());
        ++m_newElementCount;
    }
}

// Swaps the promo button in when the element's tag names the other one of the two game ids. An
// unset setting counts as on, but a text that does not parse as a boolean counts as off.
void LayoutReactionResult::updatePromoButton(const Game::ElementInfo& element) {
    Config* config = widgetSettings();
    std::string text = config ? config->getString("internal_cross_promo") : std::string();
    if (text.empty()) text = "true";  // on unless the settings say otherwise
    bool valid = false;
    const bool promo = parseBool(text, &valid);
    if (!valid || !promo) return;
    std::string tag;
    const std::size_t at = element.tags.find("promo");
    if (at != std::string::npos) {
        // Takes the two characters after the first colon that follows "promo": "promo:zf" gives
        // "zf". Without a colon the tag stays empty and matches neither id.
        const std::size_t colon = element.tags.find(':', at);
        if (colon != std::string::npos) tag = element.tags.substr(colon + 1, 2);
    }
    Device* device = widgetDevice();
    const std::string own = device ? device->getShortGameID() : std::string();
    if ((own == "zs" && tag == "zf") || (own == "zf" && tag == "zs")) {
        setChildVisible("promo_button", true);
        setChildVisible("twitter_button", false);
        setChildVisible("googleplus_button", false);
    }
}

void LayoutReactionResult::setupShareButtons(const ReactionOutcome& result) {
    Device* device = widgetDevice();
    setChildVisible("googleplus_button", device && device->hasGooglePlusSupport());
    setChildVisible("twitter_button", device && device->hasTwitterSupport());
    setChildVisible("promo_button", false);
    setChildVisible("winshare_button", device && device->hasWinShareSupport());
    setChildVisible("wiki", !settingOn(host(), "options_kids_safe"));
    // sharing shows only where some network can take a post
    setChildVisible("share_container", !result.isUndo && device && device->hasSharingSupport());
    // shareLastReaction posts the newest reaction in this list, so with an empty list the buttons
    // would have nothing to send. Without a game this step is skipped.
    if (m_game && m_game->getLastReactions().empty()) {
        for (const char* button : {"winshare_button", "twitter_button", "googleplus_button", "facebook_button"})
            setChildVisible(button, false);
    }
}

// Runs on every show that has a new element and tests for "at least", so a threshold of 100 is met
// at 100, 101 and so on. The count check in grantProgressCommodity keeps a reward still in stock
// from being added again.
void LayoutReactionResult::grantProgressRewards() {
    const std::uint32_t opened = openedPackageElements(*this);
    for (const ProgressReward& reward : kProgressRewards) {
        const std::uint32_t after = setting(host(), reward.setting);
        if (after > 0 && opened >= after) grantProgressCommodity(reward.commodity);
    }
}

void LayoutReactionResult::grantProgressCommodity(const std::string& name) {
    IApplication* app = IApplication::instance();
    ICommodityManager* goods = app ? app->getCommodityManager() : nullptr;
    ICommodity* commodity = goods ? goods->getCommodity(name) : nullptr;
    if (!commodity || commodity->getCount() != 0) return;
    commodity->add(kProgressRewardAmount, false);
    widgetCommands().dispatch(Command("msg_box_commodity", {name}, ""));
    sendNamedEvent(widgetEvents(), "play_mana_particle", 0, toEventParam(&name));
}

void LayoutReactionResult::showTitleElement() {
    auto* title = dynamic_cast<Label*>(findChild("title_element", true));
    if (!title || m_results.empty()) return;
    // Every result is named under the banner, once each, in the result's order.
    std::string text;
    std::set<std::string> named;
    for (const ResultEntry& result : m_results) {
        // m_results may hold the same element twice. The set tests the untranslated name, and
        // skipping before the comma is added keeps the separators right.
        if (!named.insert(result.element->name).second) continue;
        if (!text.empty()) text += ", ";
        text += localizeOrKey(result.element->name);
    }
    title->setText(false, text);
}

// Needs the count and the list from readResults. One new element and several have separate
// headings; with no results and no undo none of the four is shown.
void LayoutReactionResult::startNewElementFlash() {
    m_effects.add(new FlashEffector(), true);
    m_effects.update(0);
    setChildVisible("new_element", m_newElementCount == 1);
    setChildVisible("new_elements", m_newElementCount > 1);
    // A result found before gets a heading of its own, where the banner of a new one stands; an
    // undo says that the elements came back.
    setChildVisible("known_element", m_newElementCount == 0 && !m_results.empty() && !m_isUndo);
    setChildVisible("undone", m_isUndo);
}

void LayoutReactionResult::playResultSounds(bool hasNew) {
    IAppInterface* ui = IAppInterface::instance();
    if (!ui) return;
    if (hasNew) {
        ui->playSound("new_element");
        ui->playVoice("new_element");
        return;
    }
    ui->playSound("old_element");
    // The run-time generator's 15 bits: one answer in five thanks the gods.
    if (static_cast<double>(host::crtRand()) / 32768.0 < 0.2) ui->playVoice("god_thanks");
}

void LayoutReactionResult::commonUpdate(double dtMs) {
    if (GameFlow* flow = widgetGameFlow()) flow->update(dtMs);
    Layout::update(dtMs);  // the own dialog queue, then the widgets
    // This screen's own effects are held apart from the widgets and are stepped here with the same
    // time.
    m_effects.update(dtMs);
}

bool LayoutReactionResult::returnToGame(const std::vector<std::string>& params) {
    widgetCommands().dispatch(Command("game_layout", params, ""));
    // The game may ask for this screen again with a result of its own (the next episode opening
    // its first element after the goal). The switcher leaves a layout that is already current as
    // it is, so that result is shown here as a new show; else the player could never leave.
    GameFlow* flow = widgetGameFlow();
    WidgetHost* host = this->host();
    // Checked after the dispatch, since it is the command that may request this screen and leave a
    // new result. All conditions must hold: if another layout has become current, this one must
    // not restart itself.
    if (flow && flow->getRequestedLayoutName() == kLayoutReactionResult && flow->reactionResults().hasResult() &&
        host && host->getCurrentLayout() == this) {
        willDisappear();
        didDisappear();
        // Takes the waiting result and clears m_backHandled, so "back" works again for the new
        // show.
        willAppear();
        didAppear();
    }
    return true;
}

// Returns false only without a game; with no reaction to share the command still counts as
// handled. The box is made on first use and kept, so reaction and network are set anew each time.
// The first parameter is the network, or an empty string if there is none.
bool LayoutReactionResult::shareLastReaction(const std::vector<std::string>& params) {
    if (!m_game) return false;
    if (m_game->getLastReactions().empty()) return true;
    if (!m_shareBox) m_shareBox = makeForTree<MessageBoxShareReaction>();  // filled before it is queued
    const LogicReactionInfo& last = m_game->getLastReactions().back();
    m_shareBox->setReaction(last, MessageBoxShareReaction::madeCountIn(m_game, last));
    m_shareBox->setNetwork(params.empty() ? std::string() : params[0]);
    m_shareBox->queue();
    return true;
}

bool LayoutReactionResult::handleCommand(const std::string& name, const std::vector<std::string>& params) {
    if (name == "share") return shareLastReaction(params);
    if (name == "wiki") {
        const Localization* texts = Installed<Localization>::get();
        // The link is looked up under the first known result's name, also when several results are
        // shown.
        const std::string link = texts ? texts->lookupName(m_titleElementName) : std::string();
        if (!link.empty())
            if (Device* device = widgetDevice()) device->openLink(link);
        return true;
    }
    if (name == "promo") {
        if (Device* device = widgetDevice()) {
            const std::string own = device->getShortGameID();
            // Each of the two ids leads to the other's link; any other id gives an empty link and
            // nothing is opened.
            const std::string link = own == "zf" ? device->getZSLink() : own == "zs" ? device->getZFLink() : "";
            if (!link.empty()) device->openUrl(link);
        }
        return false;
    }
    if (name == "back") {
        if (m_backHandled) return true;
        // Set before returnToGame, not after: that call may run willAppear, which clears the flag
        // for the new show, and setting it afterwards would block "back" there. Until then,
        // repeated presses are swallowed.
        m_backHandled = true;
        return returnToGame(params);
    }
    return false;
}
