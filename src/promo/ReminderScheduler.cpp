/*
 * Turns the moment the player leaves into a batch of local notifications on the device, and
 * cancels them on return. Data read from XML gives the delays and, per episode, pairs of key
 * prefixes; a text is built by drawing a localisation key under such a prefix and filling in the
 * names from one of the game's reactions. Three producers (episodes, hints, light) work out a
 * message and a delay, and each hands them to scheduleReminder, which applies the afternoon shift.
 * An armed flag ties it together: start and onFocusGained set it, onFocusLost clears it, so one
 * absence gives at most one batch.
 */
#include "promo/ReminderScheduler.h"

#include <tinyxml.h>

#include <set>

#include "GameFlow/GameFlow.h"
#include "core/Config.h"
#include "core/ConfigKeys.h"
#include "core/Device.h"
#include "core/ICommodity.h"
#include "core/Localization.h"
#include "core/XmlUtils.h"
#include "game/Game.h"
#include "game/OpenedElementsManager.h"
#include "game/Pentagram.h"
#include "kit/ofLog.h"
#include "platform/host/Clock.h"
#include "platform/host/CrtRand.h"

namespace {

// Strict decimal parse: no sign, space or fraction, and out is left untouched on failure. Ten
// digits are the longest a 32-bit value needs, and the 64-bit sum holds any ten of them, so
// 4294967295 passes while 4294967296 fails the range test and not by wrapping.
bool wholeUnsigned(const std::string& text, std::uint32_t& out) {
    if (text.empty() || text.size() > 10) return false;
    std::uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    if (value > 0xFFFFFFFFull) return false;
    out = static_cast<std::uint32_t>(value);
    return true;
}

// Every occurrence of what, replaced by with; inserted text is not searched again.
void replaceAll(std::string& text, const std::string& what, const std::string& with) {
    if (what.empty()) return;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

// count must not be zero, since it is the divisor; callers test their list for emptiness first.
std::size_t randomBelow(std::size_t count) { return static_cast<std::size_t>(host::crtRand()) % count; }

// A key with the prefix when there is a localisation, the prefix itself without one.
std::string keyWithPrefix(const std::string& prefix) {
    // With a localisation the result may be empty, which callers take as "no such key" and handle
    // themselves.
    const Localization* texts = mainLocalization();
    return texts ? texts->randomKeyWithPrefix(prefix) : prefix;
}

// Without a localisation the argument's own name is shown, still with its vertical bars stripped.
std::string argumentText(const std::string& argument) {
    return stripVerticalBars(mainLocalization() ? localizeOrKey(argument) : argument);
}

}  // namespace

ReminderScheduler::ReminderScheduler(ReminderHooks hooks) : m_hooks(std::move(hooks)) {}

void ReminderScheduler::start(const std::string& path) {
    load(path);
    if (Device* device = getDevice()) device->cancelLocalNotifications();
    m_armed = true;
}

void ReminderScheduler::load(const std::string& path) {
    Device* device = getDevice();
    std::string text;
    TiXmlDocument document;
    // The tests run in this order because each needs the one before: a device to read through,
    // then text to parse. All three failures end in the same log line and add nothing to the
    // tables.
    if (!device || !device->readDataFile(path, text) || !xmlParseText(text, &document)) {
        ofLogError("ReminderScheduler") << path << ": missing or not XML; no episode reminders";
        return;
    }
    const TiXmlElement* root = document.FirstChildElement("Notifications");
    if (!root) {
        ofLogError("ReminderScheduler") << path << ": no \"Notifications\"; no episode reminders";
        return;
    }
    for (const TiXmlElement* e = root->FirstChildElement("Interval"); e; e = e->NextSiblingElement("Interval")) {
        std::uint32_t seconds = 0;
        if (wholeUnsigned(xmlAttrString(e, "value", ""), seconds)) m_intervals.push_back(seconds);
        else ofLogWarning("ReminderScheduler") << path << ":" << e->Row() << ": an interval that is no number, skipped";
    }
    for (const TiXmlElement* e = root->FirstChildElement("Episode"); e; e = e->NextSiblingElement("Episode")) {
        const std::string name = xmlAttrString(e, "name", "");
        if (name.empty()) {
            ofLogWarning("ReminderScheduler") << path << ":" << e->Row() << ": an episode without a name, skipped";
            continue;
        }
        if (!xmlAttrString(e, "element", "").empty()) m_elementEpisodes.push_back(name);
        for (const TiXmlElement* n = e->FirstChildElement("Notification"); n; n = n->NextSiblingElement("Notification")) {
            const std::string textPrefix = xmlAttrString(n, "text", "");
            const std::string actionPrefix = xmlAttrString(n, "action", "");
            // An entry is made only for a complete pair, so an episode without one does not appear
            // in the map at all. Two Episode elements of the same name pool their pairs.
            if (!textPrefix.empty() && !actionPrefix.empty()) m_episodeTexts[name].emplace_back(textPrefix, actionPrefix);
        }
    }
}

// A second loss of focus without a gain in between does nothing. Disarming also happens when the
// option is off or there are no settings, so switching the option on takes effect from the next
// time the scheduler is armed.
void ReminderScheduler::onFocusLost() {
    if (!m_armed) return;
    Config* config = m_hooks.settings ? m_hooks.settings() : nullptr;
    if (config && config->getBool(cfg::kOptionsNotifications)) {
        scheduleEpisodeReminders();
        scheduleHintReminders();
        scheduleLightReminder();
        if (m_hooks.titleHook) m_hooks.titleHook();
    }
    m_armed = false;
}

void ReminderScheduler::onFocusGained() {
    if (Device* device = getDevice()) device->cancelLocalNotifications();
    m_armed = true;
}

// Before noon the shift reaches 12:00 of the same day, from 22:00 on it reaches 12:00 of the next
// day (hour 36 counted from today's midnight). Due at 09:30:15: (180 - 30) * 60 - 15 = 8985
// seconds, giving exactly 12:00:00. Due at 23:10:00: (780 - 10) * 60 = 46200 seconds.
std::int64_t ReminderScheduler::afternoonShift(std::int64_t dueWallSeconds) {
    const host::TimeOfDay t = host::localTimeOf(dueWallSeconds);
    if (t.hour < 12) return ((12 - t.hour) * 60 - t.minute) * 60 - t.second;
    if (t.hour >= 22) return ((36 - t.hour) * 60 - t.minute) * 60 - t.second;
    return 0;
}

void ReminderScheduler::scheduleReminder(const std::string& message, const std::string& confirm,
                                         std::uint32_t delaySeconds) {
    const std::int64_t now = m_hooks.now ? m_hooks.now() : host::clock().wallSeconds();
    // The shift depends on the due time, not on the present one. At 20:00 with a delay of 10800
    // the reminder would come at 23:00; the shift of 46800 makes it 57600 seconds, noon the next
    // day. The sum is 64-bit and is capped before the cast, as the device takes an int.
    const std::int64_t delay = delaySeconds + afternoonShift(now + delaySeconds);
    if (Device* device = getDevice())
        device->scheduleLocalNotification(message, confirm, static_cast<int>(std::min<std::int64_t>(delay, 0x7FFFFFFF)));
}

std::pair<std::string, std::string> ReminderScheduler::buildReminderTexts(const std::string& episodeKey,
                                                                          const std::vector<std::string>& arguments) {
    auto found = m_episodeTexts.find(episodeKey);
    if (found == m_episodeTexts.end() || found->second.empty()) return {};
    // One pair is drawn per call, so repeated calls for the same episode may give different texts.
    const auto& [textPrefix, actionPrefix] = found->second[randomBelow(found->second.size())];
    const Localization* texts = mainLocalization();
    std::string key = keyWithPrefix(textPrefix);
    std::string confirmKey;
    if (!key.empty()) {
        // Message and button belong together by their suffix: with the prefixes NOTIFY_START_ and
        // CONFIRM_NOTIFY_START_, the key NOTIFY_START_3 leads to CONFIRM_NOTIFY_START_3. The min
        // keeps substr within range should the key be shorter than the prefix.
        confirmKey = actionPrefix + key.substr(std::min(textPrefix.size(), key.size()));
    } else {
        // No key begins with the prefix, so the prefix itself serves as the message key and the
        // button text is drawn independently.
        key = textPrefix;
        confirmKey = keyWithPrefix(actionPrefix);
        if (confirmKey.empty()) confirmKey = actionPrefix;
    }
    std::string confirm = texts ? texts->localize(confirmKey, true) : confirmKey;
    // The matching button key has no text: take another key under the action prefix, and as a last
    // resort the general default.
    if (confirm.empty()) {
        confirmKey = keyWithPrefix(actionPrefix);
        if (confirmKey.empty()) confirmKey = "CONFIRM_NOTIFY_DEFAULT";
        confirm = localizeOrKey(confirmKey);
    }
    std::string message = localizeOrKey(key);
    // Placeholders count from 1. One without an argument is replaced by nothing, so that no raw
    // "{4}" reaches the player.
    for (std::size_t i = 1; i <= 5; ++i) {
        const std::string value = i <= arguments.size() ? argumentText(arguments[i - 1]) : std::string();
        replaceAll(message, "{" + std::to_string(i) + "}", value);
    }
    // Arguments three to five, joined by commas: fire, water, steam, stone gives "steam, stone".
    // With a two-source reaction these are its results, because sources come first in the list.
    std::string results;
    for (std::size_t i = 2; i < arguments.size() && i < 5; ++i) {
        if (!results.empty()) results += ", ";
        results += argumentText(arguments[i]);
    }
    replaceAll(message, "{res}", results);
    return {message, confirm};
}

std::vector<std::string> ReminderScheduler::collectReminderArguments(const std::string& gameName) {
    std::vector<std::string> arguments;
    Game* game = m_hooks.gameFlow ? m_hooks.gameFlow->findGame(gameName) : nullptr;
    if (!game) return arguments;
    LogicReactionInfo reaction = game->pickRandomHint();
    // A hint lacking either side cannot fill a sentence, so a random reaction takes its place.
    if (reaction.source.empty() || reaction.result.empty()) reaction = game->pickRandomReaction();
    for (const std::string& name : reaction.source.names()) arguments.push_back(name);
    for (const std::string& name : reaction.result.names()) arguments.push_back(name);
    return arguments;
}

bool ReminderScheduler::playable(const std::string& gameName) const {
    Game* game = m_hooks.gameFlow ? m_hooks.gameFlow->findGame(gameName) : nullptr;
    return game && game->isUnlockedOrByEpisode() && !game->isCompleted();
}

void ReminderScheduler::scheduleEpisodeReminders() {
    GameFlow* flow = m_hooks.gameFlow;
    if (!flow) return;
    std::set<std::string> candidates = flow->getLibrary().getGameNames();
    const std::list<std::string> package = flow->getLibrary().getPackageGames(flow->getGameToPlay(), true);
    // The package is represented by a single game, its first playable one, so its games are taken
    // out of the general candidates and that one is put back below.
    std::string packageGame;
    for (const std::string& name : package) {
        candidates.erase(name);
        if (packageGame.empty() && playable(name)) packageGame = name;
    }
    // Erasing invalidates the iterator, hence the step to the one erase returns.
    for (auto it = candidates.begin(); it != candidates.end();) it = playable(*it) ? std::next(it) : candidates.erase(it);
    if (!packageGame.empty()) {
        Game* game = flow->findGame(packageGame);
        // The opening game of the package with progress below 6 is entered as "0" and so gets the
        // starting texts; at 6 or more, or for a later game, its own name is used. A non-empty
        // packageGame guarantees that package.front() exists.
        const bool fresh = packageGame == package.front() && game && game->getProgress(false, false, false).first < 6;
        candidates.insert(fresh ? std::string("0") : packageGame);
    }
    const auto& opened = flow->getOpenedElements().getVisibleList();
    for (const std::string& key : m_elementEpisodes)
        if (opened.count(key)) candidates.insert(key);
    // A package game is always among the candidates, so this return never skips the extra reminder
    // at the end.
    if (candidates.empty()) return;
    std::vector<std::string> withTexts;
    for (const std::string& name : candidates) {
        auto found = m_episodeTexts.find(name);
        if (found != m_episodeTexts.end() && !found->second.empty()) withTexts.push_back(name);
    }
    if (!withTexts.empty()) {
        // Each interval draws its episode anew; the same one may come up several times.
        for (std::uint32_t delay : m_intervals) {
            const std::string& name = withTexts[randomBelow(withTexts.size())];
            // "0" is a key for texts, not a game, so the reaction is taken from the package's
            // first game.
            const std::string game = name != "0" ? name : package.empty() ? std::string() : package.front();
            const auto [message, confirm] = buildReminderTexts(name, collectReminderArguments(game));
            if (!message.empty() && !confirm.empty()) scheduleReminder(message, confirm, delay);
        }
    }
    if (!packageGame.empty()) {
        const double share = static_cast<double>(host::crtRand()) / host::kRandMax;
        // Evenly spread between the two limits: a share of 0.5 gives 3600 + 0.5 * 79200 = 43200
        // seconds, before the afternoon shift. This reminder depends neither on the intervals nor
        // on the drawn episodes.
        const auto delay = static_cast<std::uint32_t>(kExtraMinSeconds + share * (kExtraMaxSeconds - kExtraMinSeconds));
        const auto [message, confirm] = buildReminderTexts("0", collectReminderArguments(packageGame));
        // Without a text (no "0" texts in the data) the player would get an empty notification.
        if (!message.empty()) scheduleReminder(message, confirm, delay);
    }
}

void ReminderScheduler::scheduleHintReminders() {
    // An unset hook counts as the edition that is not free-to-play; the light reminder tests the
    // reverse, so at most one of the two producers runs.
    if (m_hooks.freeToPlay && m_hooks.freeToPlay()) return;
    ICommodityManager* goods = m_hooks.commodities ? m_hooks.commodities() : nullptr;
    if (!goods) return;
    const std::int64_t now = m_hooks.now ? m_hooks.now() : host::clock().wallSeconds();
    for (int n = 1; n <= 3; ++n) {
        const std::string digit = std::to_string(n);
        auto* hint = dynamic_cast<IRechargingCommodity*>(goods->getCommodity("hint" + digit));
        if (!hint) continue;
        const std::int64_t end = hint->getRechargeEndTime();
        // Already recharged. Passing this test also keeps the difference below positive, which the
        // unsigned cast relies on.
        if (end <= now) continue;
        const std::string prefix = "NOTIFY_HINT_" + digit;
        const std::string key = keyWithPrefix(prefix);
        if (key.empty()) continue;
        const std::string confirmKey = "CONFIRM_NOTIFY_HINT_" + digit + key.substr(std::min(prefix.size(), key.size()));
        scheduleReminder(localizeOrKey(key), localizeOrKey(confirmKey), static_cast<std::uint32_t>(end - now));
    }
}

void ReminderScheduler::scheduleLightReminder() {
    if (!m_hooks.freeToPlay || !m_hooks.freeToPlay() || !m_hooks.gameFlow) return;
    Config* config = m_hooks.settings ? m_hooks.settings() : nullptr;
    // Without settings the maximum is 0, which any power reaches, so nothing is scheduled.
    const std::uint32_t maximum = config ? config->getUInt(cfg::kLightpowerMaxPower) : 0;
    const std::uint32_t power = Pentagram::getPower();
    // Full (or above the maximum, which would wrap round to an absurd delay): nothing to wait for.
    if (power >= maximum) return;
    const std::uint32_t missing = maximum - power;
    // Widened before multiplying so that the product cannot wrap in 32 bits. With a maximum of
    // 100, a power of 40 and a period of 30, the delay is 60 * 30 = 1800 seconds.
    const std::uint64_t delay = static_cast<std::uint64_t>(missing) * m_hooks.gameFlow->getPentagram().getReloadPeriod();
    if (delay == 0) return;
    const std::string prefix = "NOTIFY_PENTAGRAM";
    const std::string key = keyWithPrefix(prefix);
    if (key.empty()) return;
    const std::string confirmKey = "CONFIRM_NOTIFY_PENTAGRAM" + key.substr(std::min(prefix.size(), key.size()));
    scheduleReminder(localizeOrKey(key), localizeOrKey(confirmKey), static_cast<std::uint32_t>(delay));
}
