/*
 * Gives bonus handlers their neutral defaults and makes them by class name. Names are looked up in
 * a factory registry, so registerBonusHandlerClasses must have run on that registry before
 * createBonusHandler can find its two classes. A new handler gets its context at once, while init
 * with the bonus entry is left to the caller.
 */
#include "shop/model/BonusHandler.h"

#include "core/JsonNode.h"
#include "platform/host/Clock.h"
#include "shop/model/BonusHandlerInstalledGame.h"
#include "shop/model/BonusHandlerSubscribe.h"
#include "shop/model/BonusPack.h"

std::int64_t BonusContext::now() const { return clock ? clock() : host::clock().wallSeconds(); }

BonusHandler::BonusHandler() = default;

// Defined here, where BonusPack is complete, because the unique_ptr m_pack must be able to delete
// it.
BonusHandler::~BonusHandler() = default;

void BonusHandler::init(const JsonNode& /*entry*/) {}

bool BonusHandler::isAvailable() { return true; }

BonusPack* BonusHandler::getBonusPack(bool /*requireText*/) { return nullptr; }

std::string BonusHandler::getButtonKey() { return "custom"; }

std::string BonusHandler::getDescription() { return "custom"; }

std::string BonusHandler::getTypeName() { return "custom"; }

std::string BonusHandler::getMessageKey() { return "custom"; }

std::string BonusHandler::getImagePath() { return ""; }

void BonusHandler::activate(const std::string& /*key*/) {}

void BonusHandler::check(const std::string& key, CheckCallback callback) {
    // The callee may delete this handler, so nothing may touch it after the call.
    if (callback) callback(key, -1, "", this);
}

std::unique_ptr<BonusHandler> createBonusHandler(const std::string& className, const BonusContext& context,
                                                 const Factory& registry) {
    if (className.empty()) return nullptr;
    std::unique_ptr<BonusHandler> handler = Factory::create<BonusHandler>(className, registry);
    if (handler) handler->setContext(context);
    return handler;
}

void registerBonusHandlerClasses(Factory& registry) {
    registry.registerClass("bonus_install", factoryCreate<BonusHandlerInstalledGame>);
    registry.registerClass("bonus_subscribe", factoryCreate<BonusHandlerSubscribe>);
}
