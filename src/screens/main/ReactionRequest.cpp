/*
 * Takes a pair of elements through the rules and ends either in the feedback for a refusal or in
 * an applied reaction that is handed to the game flow. Hooks may divert or stop the request before
 * the rules are asked. After a successful apply the order is reward, stored play, achievement
 * event, title object and, last, the layout switch. The text builders are free functions that
 * depend on their arguments alone, and the request uses two of them for its event data.
 */
#include "screens/main/ReactionRequest.h"

#include <algorithm>

#include "GameFlow/GameFlow.h"
#include "GameFlow/ReactionRules.h"
#include "core/Command.h"
#include "core/Config.h"
#include "core/ConfigKeys.h"
#include "core/Device.h"
#include "core/EventPayload.h"
#include "core/JsonDocument.h"
#include "core/JsonNode.h"
#include "core/KEvent.h"
#include "core/Quotes.h"
#include "core/StringUtils.h"
#include "game/Game.h"
#include "core/IAppInterface.h"
#include "core/IApplication.h"
#include "core/ICommodity.h"
#include "game/IZibbleGame.h"
#include "game/LogicEpisode.h"
#include "platform/host/CrtRand.h"
#include "ui/WidgetHost.h"

namespace {

// Null when the application or its commodity manager is missing, so callers have to test the
// result.
ICommodity* findGood(const std::string& name) {
    IApplication* app = IApplication::instance();
    ICommodityManager* goods = app ? app->getCommodityManager() : nullptr;
    return goods ? goods->getCommodity(name) : nullptr;
}

void dispatchBox(WidgetHost* host, const std::string& box, const std::string& handler) {
    Command command("msg_box", {box}, handler);
    widgetCommands(host).dispatch(command);
}

void addString(const JsonNode& parent, std::string_view name, const std::string& text) {
    parent.addChild(name, JSON_STRING).setString(text);
}

}  // namespace

ReactionRequest::~ReactionRequest() = default;

// At 200 ms the colour is still 0xFFFF5A5A. At 275 ms t is 0.55 and fade 0.25, so green and blue
// are 90 + 41.25, rounded to 131, which gives 0xFFFF8383. Times of zero or less count as the
// start.
std::uint32_t ReactionRequest::failedPairTint(double ms) {
    constexpr double kHold = 0.4;  // of kFailedPairMs at full red
    constexpr int kRed[3] = {255, 90, 90};
    const double t = ms <= 0 ? 0.0 : ms / kFailedPairMs;
    const double fade = t <= kHold ? 0.0 : t >= 1.0 ? 1.0 : (t - kHold) / (1.0 - kHold);
    std::uint32_t argb = 0xFF000000u;
    for (int i = 0; i < 3; ++i) {
        const int channel = static_cast<int>(kRed[i] + (255 - kRed[i]) * fade + 0.5);
        // Shifts of 16, 8 and 0 place red, green and blue below the opaque alpha set above.
        argb |= static_cast<std::uint32_t>(channel) << (16 - 8 * i);
    }
    return argb;
}

// Dividing by 32768 keeps the result below high as long as the generator stays below 32768: for 5
// to 15, a draw of 16384 gives 10.
float crtRandomReal(float low, float high) {
    return low + (high - low) * static_cast<float>(host::crtRand()) / 32768.0f;
}

std::string buildReactionHandOver(const std::string& gameName, const ReactionOperand& a, const ReactionOperand& b,
                                  const ReactionResult& result, const std::vector<std::string>& openedBefore,
                                  const std::vector<StringTriple>& propertyChanges, const ReactionSource& source,
                                  int cost) {
    JsonDocument doc("{}");
    JsonNode root = doc.rootNode();
    addString(root, "game", gameName);
    JsonNode elements = root.addChild("elements", JSON_ARRAY);
    for (const ReactionOperand* operand : {&a, &b}) {
        JsonNode entry = elements.addChild("", JSON_OBJECT);
        addString(entry, "name", operand->name);
        addString(entry, "rect", rectToString(operand->rect));
    }
    JsonNode results = root.addChild("results", JSON_ARRAY);
    for (const std::string& name : result.names()) {
        JsonNode entry = results.addChild("", JSON_OBJECT);
        addString(entry, "name", name);
        const bool known = std::find(openedBefore.begin(), openedBefore.end(), name) != openedBefore.end();
        entry.addChild("new", JSON_BOOL).setBool(!known);
    }
    JsonNode properties = root.addChild("properties", JSON_ARRAY);
    for (const StringTriple& change : propertyChanges) {
        JsonNode entry = properties.addChild("", JSON_OBJECT);
        addString(entry, "name", change.first);
        // The value comes from the triple's third string; the second is not written.
        addString(entry, "value", change.third);
    }
    // An element combined with itself is one source, as the reaction screen counts them.
    JsonNode sources = root.addChild("sources", JSON_ARRAY);
    // Remembers the names already written, so a repeated one is dropped wherever it stands and the
    // first-seen order is kept.
    std::vector<std::string> written;
    for (const std::string& name : source.names()) {
        if (std::find(written.begin(), written.end(), name) != written.end()) continue;
        written.push_back(name);
        addString(sources, "", name);
    }
    root.addChild("cost", JSON_INT).setInt(cost);
    return doc.toString("");
}

// Works backwards from the isNew flags: names that are not new form the openedBefore list, from
// which buildReactionHandOver derives the "new" values again.
std::string reactionHandOverText(const ReactionPlay& play) {
    const ReactionOutcome& outcome = play.outcome;
    ReactionResult result;
    std::vector<std::string> openedBefore;
    for (const ReactionResultEntry& entry : outcome.results) {
        result.add(entry.name);
        if (!entry.isNew) openedBefore.push_back(entry.name);
    }
    ReactionOperand operands[2];
    // A play with fewer than two elements leaves the remaining operands with an empty name and a
    // zero rectangle. Icons stay null, as the text doesn't use them.
    for (std::size_t i = 0; i < 2 && i < play.elements.size(); ++i)
        operands[i] = {play.elements[i].name, nullptr, play.elements[i].rect};
    return buildReactionHandOver(outcome.game, operands[0], operands[1], result, openedBefore, outcome.propertyChanges,
                                 ReactionSource(outcome.first, outcome.second), outcome.lightSpent);
}

std::string buildReactionFailedJson(const std::string& a, const std::string& b) {
    JsonDocument doc("{}");
    JsonNode root = doc.rootNode();
    addString(root, "aspect", "portrait");
    addString(root, "element1", a);
    addString(root, "element2", b);
    return doc.toString("");
}

// For "fire" and "water" making "steam" the text is "fire,water,steam," and a line feed; the comma
// after the last name is part of the format.
std::string buildAchievementText(const std::string& a, const std::string& b, const ReactionResult& result) {
    std::string text = a + "," + b + ",";
    for (const std::string& name : result.names()) text += name + ",";
    return text + "\n";
}

void ReactionRequest::requestReaction(const ReactionOperand& a, const ReactionOperand& b) {
    // Interception comes before canReact, so an intercepted pair is handled even where canReact
    // would refuse it.
    if (interceptReaction(a, b)) {
        onInterceptedReaction(a, b);
        return;
    }
    if (!canReact(a, b)) return;
    GameFlow* flow = ::widgetGameFlow(requestHost());
    Game* game = flow ? flow->findGame(flow->getCurrentGameName()) : nullptr;
    if (!game) return;

    WidgetHost* host = requestHost();
    IApplication* app = IApplication::instance();
    ReactionRules rules(*flow, app ? app->getCommodityManager() : nullptr);
    ReactionOutcome outcome = rules.check(a.name, b.name);
    if (outcome.repetitionGuarded) sendTextListEvent(widgetEvents(host), "event_statusbar_item_flash", 0, {kRepetitionGood});
    // The hook runs once check has answered, so nothing it does can alter this outcome. It is left
    // out for Repeated alone.
    if (outcome.refusal != ReactionRefusal::Repeated) beforeReactionLookup(a, b);
    // Only None leaves the switch; each refusal returns, so the code below can count on a reaction
    // that may be applied.
    switch (outcome.refusal) {
        case ReactionRefusal::None:
            break;
        case ReactionRefusal::NoGame:
            return;
        case ReactionRefusal::Repeated:
        case ReactionRefusal::NothingMade:
            failureFeedback(*game, a, b, host);
            return;
        case ReactionRefusal::NoLight:
            dispatchBox(host, "no_enough_light", "");
            afterLightRefused();
            return;
        case ReactionRefusal::NotEnoughSources:
            dispatchBox(host, "no_enough_ele", "cur_layout");
            return;
        case ReactionRefusal::NoFreeSlot:
            dispatchBox(host, "no_free_slot", "cur_layout");
            return;
    }

    // Read before apply, so the reward test below uses the type the game had when the pair was
    // made.
    const std::string type = game->getGameType();
    // If apply fails, the request ends without reward, play, event or layout switch.
    if (!rules.apply(outcome)) return;
    // Needs all three: a form that grants the reward, a newly opened group and a "main" game.
    // Without settings the amount added is 0.
    if (grantsNewGroupReward() && outcome.openedGroup && type == "main") {
        Config* config = widgetSettings(host);
        if (ICommodity* mana = findGood("mana"))
            mana->add(config ? config->getInt(cfg::kInitgameParamsNewGroupReward) : 0, false);
    }
    ReactionResult result;
    for (const ReactionResultEntry& entry : outcome.results) result.add(entry.name);
    const std::string achievement = buildAchievementText(a.name, b.name, result);
    // The play has to be waiting in the flow before the switch to the reaction layout at the end
    // of this method.
    flow->reactionResults().playReaction({outcome, {{a.name, a.rect}, {b.name, b.rect}}});
    // The event carries the address of a local string, valid only until this method returns; a
    // listener that needs the text longer must copy it.
    sendNamedEvent(widgetEvents(host), "event_check_achievement", reactionEventSender(), toEventParam(&achievement));
    if (IZibbleGame* title = widgetService<IZibbleGame>(host)) title->afterReaction();
    if (IAppInterface* ui = IAppInterface::instance()) ui->switchLayout(kReactionLayout, "");
}

void ReactionRequest::failureFeedback(Game& game, const ReactionOperand& a, const ReactionOperand& b, WidgetHost* host) {
    wobbleFailedPair(a, b);
    sendElementReactionFailedEvent(reactionEventSender(), buildReactionFailedJson(a.name, b.name));
    IAppInterface* ui = IAppInterface::instance();
    if (ui) ui->playSound("wrong_click");
    if (Config* config = widgetSettings(host)) {
        std::int32_t left = config->getInt(cfg::kVoiceNoCount);
        // The stored count is the number of failures still to pass in silence. The cast cuts
        // fractions off, so a draw gives 5 to 14; after a 5, five failures count down to 0 and the
        // sixth speaks and draws again. Without settings no voice is played.
        if (left <= 0) {
            if (ui) ui->playVoice("miss");
            left = static_cast<std::int32_t>(crtRandomReal(5.0f, 15.0f));
        } else {
            --left;
        }
        config->setLong(cfg::kVoiceNoCount, left);
    }
    Device* device = widgetDevice(host);
    // The comment box is just for quests of this one game; elsewhere the feedback ends here.
    if (!device || device->getGameID() != "ZibbleCastles" || game.getGameType() != "quest") return;
    const QuoteTable* quotes = widgetService<const QuoteTable>(host);
    if (!quotes) return;
    // The single key is both names joined in operand order, so "a" on "b" looks up "ab". No quote
    // for it means no box.
    const StringTriple quote = pickRandomQuoteForKeys(*quotes, {a.name + b.name});
    if (quote.first.empty()) return;
    if (ui) ui->showMessageBox(commentBoxDelegate(), 0, quote.second, "DISMISS", "");
}
