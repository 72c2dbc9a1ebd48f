/*
 * Supplies the default behaviour of a network handler: execute chooses a step by the request's
 * action, and the steps that a class does not override simply end the task, so the queue can move
 * on. setRequest must come before execute, and endTask must be the last thing a handler does.
 */
#include "online/social/SocialHandler.h"

#include <utility>

#include "core/JsonDocument.h"
#include "online/social/SocialTaskQueue.h"

SocialHandler::SocialHandler() : m_loginData(std::make_unique<JsonDocument>("{}")) {}

SocialHandler::~SocialHandler() = default;

void SocialHandler::setRequest(const ShareData& request, SocialCallback callback) {
    m_request = request;
    m_callback = std::move(callback);
}

void SocialHandler::execute() {
    if (m_request.action == "share") {
        share();
    } else if (m_request.action == "connect") {
        connect();
    } else {
        endTask();
    }
}

void SocialHandler::share() { endTask(); }
void SocialHandler::connect() { endTask(); }
void SocialHandler::disconnect(SocialCallback) {}
void SocialHandler::onLoggedIn() {}
void SocialHandler::onLoginFailed() { endTask(); }
bool SocialHandler::isConnected() { return false; }
std::string SocialHandler::getUserId() { return {}; }

void SocialHandler::reportError(const std::string& message) { report(1, message); }

void SocialHandler::report(std::int32_t result, const std::string& message) {
    // Without a callback the outcome is dropped silently; reporting does not end the task, which
    // remains the caller's duty.
    if (!m_callback) return;
    // a copy: the callback may set another callback or request on this handler
    SocialCallback callback = m_callback;
    callback(&m_request, result, &message);
}

void SocialHandler::endTask() { (m_queue ? *m_queue : SocialTaskQueue::instance()).finish(this); }
