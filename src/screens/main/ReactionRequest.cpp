#include "screens/main/ReactionRequest.h"

#include <algorithm>

#include "GameFlow/GameFlow.h"
#include "core/Command.h"
#include "core/Config.h"
#include "core/ConfigKeys.h"
#include "core/Device.h"
#include "core/EventPayload.h"
#include "core/Installed.h"
#include "core/JsonDocument.h"
#include "core/JsonNode.h"
#include "core/KEvent.h"
#include "core/MessageBoard.h"
#include "core/Quotes.h"
#include "core/StringUtils.h"
#include "game/Game.h"
#include "core/IAppInterface.h"
#include "core/IApplication.h"
#include "core/ICommodity.h"
#include "game/IZibbleGame.h"
#include "game/LogicEpisode.h"
#include "platform/host/CrtRand.h"

namespace {

ICommodity* findGood(const std::string& name) {
    IApplication* app = IApplication::instance();
    ICommodityManager* goods = app ? app->getCommodityManager() : nullptr;
    return goods ? goods->getCommodity(name) : nullptr;
}

void dispatchBox(const std::string& box, const std::string& handler) {
    Command command("msg_box", {box}, handler);
    CommandRegistry::instance().dispatch(command);
}

void addString(const JsonNode& parent, std::string_view name, const std::string& text) {
    parent.addChild(name, JSON_STRING).setString(text);
}

}  // namespace

ReactionRequest::~ReactionRequest() = default;

bool repetitionGuardRefuses(bool made, const ICommodity* guard, const std::string& type) {
    const bool repeats = type == "puzzle" || type == "zozeride" || type == "vuvurized";
    return made && guard && guard->getCount() != 0 && !repeats;
}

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
        addString(entry, "value", change.third);
    }
    // An element combined with itself is one source, as the reaction screen counts them.
    JsonNode sources = root.addChild("sources", JSON_ARRAY);
    std::vector<std::string> written;
    for (const std::string& name : source.names()) {
        if (std::find(written.begin(), written.end(), name) != written.end()) continue;
        written.push_back(name);
        addString(sources, "", name);
    }
    root.addChild("cost", JSON_INT).setInt(cost);
    return doc.toString("");
}

std::string buildReactionFailedJson(const std::string& a, const std::string& b) {
    JsonDocument doc("{}");
    JsonNode root = doc.rootNode();
    addString(root, "aspect", "portrait");
    addString(root, "element1", a);
    addString(root, "element2", b);
    return doc.toString("");
}

std::string buildAchievementText(const std::string& a, const std::string& b, const ReactionResult& result) {
    std::string text = a + "," + b + ",";
    for (const std::string& name : result.names()) text += name + ",";
    return text + "\n";
}

void ReactionRequest::requestReaction(const ReactionOperand& a, const ReactionOperand& b) {
    if (interceptReaction(a, b)) {
        onInterceptedReaction(a, b);
        return;
    }
    if (!canReact(a, b)) return;
    GameFlow* flow = GameFlow::active();
    Game* game = flow ? flow->findGame(flow->getCurrentGameName()) : nullptr;
    if (!game) return;

    const ReactionSource source(a.name, b.name);
    const LogicReactionInfo record(source);
    std::vector<StringTriple> propertyChanges;
    if (LogicEpisode* episode = game->getEpisode()) {
        auto found = episode->getReactions().find(source);
        if (found != episode->getReactions().end()) propertyChanges = found->second.propertyChanges;
    }
    const bool made = game->isReactionMade(record);
    ICommodity* guard = findGood(kRepetitionGood);
    if (made && guard && guard->getCount() > 0) {
        sendTextListEvent("event_statusbar_item_flash", 0, {kRepetitionGood});
    }
    const std::string type = game->getGameType();
    ReactionResult result;
    const bool refused = repetitionGuardRefuses(made, guard, type);
    if (!refused) {
        beforeReactionLookup(a, b);
        result = game->findReactionResult(source);
    }
    if (result.empty()) {
        failureFeedback(*game, a, b);
        return;
    }
    if (!game->hasLight()) {
        dispatchBox("no_enough_light", "");
        afterLightRefused();
        return;
    }
    if (!game->hasEnoughSources(source.names())) {
        dispatchBox("no_enough_ele", "cur_layout");
        return;
    }
    if (!game->canPlaceResults(result.names(), source.names(), kFreeSlotLimit)) {
        dispatchBox("no_free_slot", "cur_layout");
        return;
    }

    std::vector<std::string> openedBefore;
    for (const auto& entry : game->getOpenedElements()) openedBefore.push_back(entry.first);
    const std::size_t groupsBefore = game->getOpenedGroups().size();
    const std::string gameName = flow->getCurrentGameName();
    // The light the reaction took, so that the reaction screen counts down by it.
    const int powerBefore = flow->getPentagram().getPower();
    flow->react(source, result);
    const int cost = std::max(0, powerBefore - static_cast<int>(flow->getPentagram().getPower()));
    if (grantsNewGroupReward() && game->getOpenedGroups().size() != groupsBefore && type == "main") {
        Config* config = appConfig();
        if (ICommodity* mana = findGood("mana"))
            mana->add(config ? config->getInt(cfg::kInitgameParamsNewGroupReward) : 0, false);
    }
    const std::string handOver =
        buildReactionHandOver(gameName, a, b, result, openedBefore, propertyChanges, source, cost);
    IApplication* app = IApplication::instance();
    if (MessageBoard* board = app ? app->getMessageBoard() : nullptr) board->addMessage(kHandOverQueue, handOver);
    const std::string achievement = buildAchievementText(a.name, b.name, result);
    sendNamedEvent("event_check_achievement", reactionEventSender(), toEventParam(&achievement));
    if (IZibbleGame* title = Installed<IZibbleGame>::get()) title->afterReaction();
    if (IAppInterface* ui = IAppInterface::instance()) ui->switchLayout(kReactionLayout, "");
}

void ReactionRequest::failureFeedback(Game& game, const ReactionOperand& a, const ReactionOperand& b) {
    wobbleFailedPair(a, b);
    sendElementReactionFailedEvent(reactionEventSender(), buildReactionFailedJson(a.name, b.name));
    IAppInterface* ui = IAppInterface::instance();
    if (ui) ui->playSound("wrong_click");
    if (Config* config = appConfig()) {
        std::int32_t left = config->getInt(cfg::kVoiceNoCount);
        if (left <= 0) {
            if (ui) ui->playVoice("miss");
            left = static_cast<std::int32_t>(crtRandomReal(5.0f, 15.0f));
        } else {
            --left;
        }
        config->setLong(cfg::kVoiceNoCount, left);
    }
    Device* device = getDevice();
    if (!device || device->getGameID() != "ZibbleCastles" || game.getGameType() != "quest") return;
    const QuoteTable* quotes = Installed<QuoteTable>::get();
    if (!quotes) return;
    const StringTriple quote = pickRandomQuoteForKeys(*quotes, {a.name + b.name});
    if (quote.first.empty()) return;
    if (ui) ui->showMessageBox(commentBoxDelegate(), 0, quote.second, "DISMISS", "");
}
