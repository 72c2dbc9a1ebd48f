/*
 * Checks a mailing list subscription by asking a server about the device's UDID. activate marks
 * the entry and opens the way for the check with a mail; check sends an HTTP form whose listener
 * is a Request owned by the handler. The worker's reply is posted to the main thread and ends in
 * answer or failed, which call the stored callback. A shared token ties the posted work to the
 * handler, so a reply that arrives after the handler has gone is dropped.
 */
#include "shop/model/BonusHandlerSubscribe.h"

#include <atomic>
#include <utility>

#include "core/Config.h"
#include "core/ConfigKeys.h"
#include "core/Device.h"
#include "core/JsonNode.h"
#include "core/MainThreadQueue.h"
#include "core/StringUtils.h"
#include "kit/ofLog.h"
#include "online/http/ofxHttpUtils.h"
#include "shop/model/BonusChecker.h"
#include "shop/model/BonusPack.h"
#include "shop/model/CommodityManager.h"

namespace {

constexpr char kModule[] = "BonusHandlerSubscribe";

std::string udid() {
    Device* device = getDevice();
    return device ? device->getUDID() : std::string();
}

}  // namespace

// The listener the HTTP worker calls. It only copies the reply and posts it; the posted work finds
// the handler through the shared token, which the handler's destructor clears.
struct BonusHandlerSubscribe::Request : public ofxHttpEventListener {
    CheckCallback callback;
    std::string key;
    // The lasting strong reference to the token. Posted work holds only a weak one, so it finds
    // nothing once this Request is destroyed, and a null pointer once the token is cleared.
    std::shared_ptr<BonusHandlerSubscribe*> owner;

    void newResponse(ofxHttpResponse& response) override {
        std::weak_ptr<BonusHandlerSubscribe*> weak = owner;
        postToMainThread([weak, status = response.status, body = response.body] {
            if (auto alive = weak.lock(); alive && *alive) (*alive)->answer(status, body);
        });
    }
    void newError(ofxHttpResponse& response) override {
        std::weak_ptr<BonusHandlerSubscribe*> weak = owner;
        postToMainThread([weak, reason = response.reason] {
            if (auto alive = weak.lock(); alive && *alive) (*alive)->failed(reason);
        });
    }
};

BonusHandlerSubscribe::BonusHandlerSubscribe() = default;

BonusHandlerSubscribe::~BonusHandlerSubscribe() {
    if (!m_request) return;
    *m_request->owner = nullptr;
    // The form was given a bare pointer to the listener, so it must be withdrawn before m_request
    // is destroyed.
    ofxHttpUtils::instance().removeListener(m_request.get());
}

std::string BonusHandlerSubscribe::checkAddress(const std::string& server, const std::string& id) {
    if (server.empty()) return "";
    // A server setting that already has a query, such as one ending in "?a=1", goes on with
    // "&cmd="; one without goes on with "?cmd=".
    return server + (server.find('?') == std::string::npos ? "?" : "&") + "cmd=check_email&udid=" + urlEncode(id);
}

void BonusHandlerSubscribe::init(const JsonNode& entry) {
    m_pack.reset();
    CommodityManager* goods = m_context.goods();
    const std::string name = entry.child("id").asString("");
    if (BonusPack* pack = goods && !name.empty() ? goods->getBonusPack(name) : nullptr) {
        // A copy, because the stat may be filled in below and the goods' own pack must stay as it
        // is. With no goods, no "id" or an unknown name m_pack stays null.
        m_pack = std::make_unique<BonusPack>(*pack);
        if (m_pack->stat.empty()) m_pack->stat = "subscribe";
    }
}

void BonusHandlerSubscribe::activate(const std::string& key) {
    BonusChecker::setCheckState(m_context, key, 1);
    if (BonusChecker* checker = m_context.bonusChecker()) checker->restoreChecks();
    Config* config = m_context.config();
    Device* device = getDevice();
    if (!config || !device) return;
    device->sendMail(config->getString(cfg::kOfferSubscribeEmail), "Subscribe", "{" + device->getUDID() + "}");
}

void BonusHandlerSubscribe::check(const std::string& key, CheckCallback callback) {
    Config* config = m_context.config();
    const std::string address =
        checkAddress(config ? config->getString(cfg::kNetworkingStatisticsServer) : std::string(), udid());
    if (address.empty()) {
        // The exchange returns false to the first caller only, so later checks answer 1 without
        // another log line.
        static std::atomic<bool> told{false};
        if (!told.exchange(true))
            ofLogNotice(kModule) << "no statistics server configured (setting \"" << cfg::kNetworkingStatisticsServer
                                 << "\"): the subscription is not checked";
        if (callback) callback(key, 1, "", this);
        return;
    }
    // m_request stays set after an answer, so this clears away a finished request as well as one
    // still out. The callback of one still out is then never called.
    if (m_request) {
        *m_request->owner = nullptr;
        ofxHttpUtils::instance().removeListener(m_request.get());
    }
    m_request = std::make_unique<Request>();
    m_request->callback = std::move(callback);
    m_request->key = key;
    m_request->owner = std::make_shared<BonusHandlerSubscribe*>(this);
    ofxHttpForm form;
    form.method = 1;
    form.action = address;
    form.name = "check_email";
    form.listener = m_request.get();
    form.maxReplyBytes = 4096;
    // Comes last, since the worker may use the listener as soon as the form is handed over;
    // callback, key and token must be in place by then.
    ofxHttpUtils::instance().addForm(form);
}

void BonusHandlerSubscribe::answer(int status, const std::string& body) {
    if (!m_request) return;
    // Callback and key are copied because the callee may delete this handler, and m_request with
    // it.
    CheckCallback callback = m_request->callback;
    const std::string key = m_request->key;
    if (status != 200) {
        ofLogWarning(kModule) << "the subscription check answered status " << status << "; asked again later";
        if (callback) callback(key, 1, "", this);
        return;
    }
    std::int32_t result = 1;
    std::string message;
    // Trimmed, so "0" followed by a line break still counts as "0". A body of "1" gives result 0
    // the first time and sets the flag; the same body in a later check finds the flag and gives
    // -1.
    if (trim(body) != "0") {
        Config* config = m_context.config();
        if (config && config->getBool(cfg::kOfferSubscribe)) {
            result = -1;
            message = "greed is very bad";
        } else {
            if (config) config->setBool(cfg::kOfferSubscribe, true);
            result = 0;
        }
    }
    // Done before the callback, after which this handler and its context may be gone.
    BonusChecker::setCheckState(m_context, key, 2, true);
    if (callback) callback(key, result, message, this);
}

void BonusHandlerSubscribe::failed(const std::string& error) {
    if (!m_request) return;
    CheckCallback callback = m_request->callback;
    ofLogWarning(kModule) << "the subscription check failed: " << error;
    // The error text goes along as the message, whereas a bad status passes an empty one.
    if (callback) callback(m_request->key, 1, error, this);
}
