/*
 * Builds signed "?cmd=" requests, sends them through the HTTP utility and acts on the replies.
 * Command requests go through sendCommand, which refuses an empty server, adds the common query
 * and signs the result; statistics forms take a parallel path through sendSignedForm. Replies
 * enter at newResponse or newError on the worker, are copied into the main-thread queue and reach
 * dispatchResponse or dispatchError, which read the command back from the request's own address. A
 * reward reply goes on to grantReward, which keeps two counters in the settings: the last server
 * total and the amount that onTimer has yet to show.
 */
#include "online/net/Networking.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

#include "core/Config.h"
#include "core/ConfigKeys.h"
#include "core/Device.h"
#include "core/Event.h"
#include "core/EventNames.h"
#include "core/MainThreadQueue.h"
#include "core/Md5.h"
#include "core/StringUtils.h"
#include "kit/ofLog.h"
#include "platform/host/Clock.h"

namespace {
const char* const kModule = "Networking";
}

std::string requestCommand(const std::string& address) {
    std::size_t at = address.find("?cmd=");
    if (at == std::string::npos) return {};
    // Steps over the five characters of "?cmd=". The command then runs to the next "&" or, without
    // one, to the end: "x?cmd=reward&udid=1" and "x?cmd=reward" both give "reward".
    at += 5;
    std::size_t end = address.find('&', at);
    return address.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

Networking::Networking(MainThreadQueue& mainThread, ofxHttpUtils* http)
    : m_mainThread(mainThread), m_http(http ? http : &ofxHttpUtils::instance()), m_self(std::make_shared<Networking*>(this)) {}

Networking::~Networking() {
    // The worker reads m_self while it hands a reply over; it is done with this object once
    // removeListener returns.
    m_http->removeListener(this);
    // Tasks still in the main-thread queue hold weak references to this pointer; once it is reset
    // their lock fails and they do nothing.
    m_self.reset();
}

std::string Networking::statisticsServerAddress() const {
    std::string value = m_config ? m_config->getString(cfg::kNetworkingStatisticsServer) : std::string();
    return value.empty() ? cfg::kNetworkingStatisticsServerDefault : value;
}

std::string Networking::configServerAddress() const {
    std::string value = m_config ? m_config->getString(cfg::kNetworkingConfigServer) : std::string();
    return value.empty() ? cfg::kNetworkingConfigServerDefault : value;
}

std::string Networking::signatureKey() const {
    std::string value = m_config ? m_config->getString(cfg::kNetworkingSignatureKey) : std::string();
    return value.empty() ? cfg::kNetworkingSignatureKeyDefault : value;
}

// The values go in unencoded, and the two game ids are joined without a separator into the single
// game_id parameter. The text has no leading "&", so parameters added after it must bring their
// own.
std::string Networking::commonQuery() const {
    Device* device = getDevice();
    if (!device) return {};
    return "udid=" + device->getUDID() + "&version=" + device->getVersion() + "&platform=" + device->getPlatform() +
           "&store=" + device->getStore() + "&game_type=" + device->getGameTypeText() +
           "&game_id=" + device->getGameID() + device->getServerGameID();
}

std::string Networking::sign(const std::string& query) const { return "&sig=" + md5Hex(query + signatureKey()); }

bool Networking::serverConfigured(const std::string& server, const char* command) {
    if (!server.empty()) return true;
    // The flag is never cleared, so one object logs this line at its first refused request and
    // stays silent on later ones.
    if (!m_noServerLogged) {
        m_noServerLogged = true;
        ofLogNotice(kModule) << "no server configured (settings \"" << cfg::kNetworkingStatisticsServer << "\" and \""
                             << cfg::kNetworkingConfigServer << "\"); no online request is made (first: " << command
                             << ")";
    }
    return false;
}

void Networking::sendCommand(const std::string& command, const std::string& server, const std::string& parameters) {
    if (!serverConfigured(server, command.c_str())) return;
    std::string prefix = "?cmd=" + command + "&";
    std::string query = commonQuery() + parameters;
    // The signature covers everything from "?cmd=" to the last parameter, but not the server. It
    // has to be computed last, over exactly the text that is sent: a parameter added or reordered
    // afterwards would no longer match it.
    std::string address = server + prefix + query + sign(prefix + query);
    ofLogVerbose(kModule) << "request " << command << " to " << addressForLog(server);
    m_http->addUrl(address, this);
}

void Networking::requestStartGame() {
    Device* device = getDevice();
    if (!device) {
        ofLogError(kModule) << "start_game without a device";
        return;
    }
    std::string language = m_hooks.languageCode ? m_hooks.languageCode() : std::string("EN");
    unsigned progress = m_hooks.openedElementsCount ? m_hooks.openedElementsCount() : 0;
    auto timestamp = static_cast<std::uint32_t>(host::clock().wallSeconds());
    // Token, region and device description are encoded here because sendCommand adds parameters as
    // they stand; a raw "&" in one of them would split it in two.
    std::string parameters = "&token=" + urlEncode(device->getPushToken()) + "&lang=" + language +
                             "&region=" + urlEncode(device->getRegion()) + "&timestamp=" + std::to_string(timestamp) +
                             "&timezone=" + device->getTimezone() + "&tags=" +
                             "&progress=" + std::to_string(progress) + "&device=" + urlEncode(device->getDeviceDesc()) +
                             "&scr=" + device->getDeviceResolution();
    sendCommand("start_game", statisticsServerAddress(), parameters);
}

void Networking::requestConfig() { sendCommand("get_config", configServerAddress(), ""); }

void Networking::requestSetToken() {
    Device* device = getDevice();
    std::string token = device ? device->getPushToken() : std::string();
    sendCommand("set_token", statisticsServerAddress(), "&token=" + urlEncode(token));
}

void Networking::requestReward() { sendCommand("reward", statisticsServerAddress(), ""); }

void Networking::requestMakeSomethingBeautiful() {
    sendCommand("make_something_beautiful", statisticsServerAddress(), "");
}

std::string encodeQueryParameter(const std::string& text) {
    // The cast matters: the character tests are undefined for a negative char, which bytes of
    // UTF-8 text can be.
    auto unreserved = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' || c == '_' || c == '~'; };
    auto hex = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // A "%" passes only with two hex digits behind it, which then pass as ordinary letters or
        // digits. So "a%20b" stays unchanged, while the "%" of "50%" goes through urlEncode.
        if (unreserved(c) || (c == '%' && i + 2 < text.size() && hex(text[i + 1]) && hex(text[i + 2])))
            out += c;
        else
            out += urlEncode(std::string(1, c));
    }
    return out;
}

bool Networking::hasStatisticsServer() const { return !statisticsServerAddress().empty(); }

void Networking::sendSignedForm(const ofxHttpForm& form) {
    const std::string server = statisticsServerAddress();
    if (!serverConfigured(server, "stat")) return;
    // Works on a copy so that the caller's form keeps its action and fields.
    ofxHttpForm copy = form;
    std::string query = form.action;
    if (form.method != 2) {
        // A GET would append the fields after the signature behind a second "?"; they go into the
        // query here instead, ahead of the signature that covers them.
        std::size_t n = std::min(form.ids.size(), form.values.size());
        for (std::size_t i = 0; i < n; ++i)
            query += "&" + encodeQueryParameter(form.ids[i]) + "=" + encodeQueryParameter(form.values[i]);
        copy.ids.clear();
        copy.values.clear();
    }
    copy.action = server + query + sign(query);
    m_http->addForm(copy);
}

void Networking::newResponse(ofxHttpResponse& response) {
    std::weak_ptr<Networking*> self = m_self;
    // The reply is captured by value, since the task runs later on another thread. Locking keeps
    // only the stored pointer alive, not the object it points to, so this object must not be
    // destroyed while such a task is running.
    m_mainThread.post([self, response] {
        if (auto alive = self.lock()) (*alive)->dispatchResponse(response);
    });
}

void Networking::newError(ofxHttpResponse& response) {
    std::weak_ptr<Networking*> self = m_self;
    m_mainThread.post([self, response] {
        if (auto alive = self.lock()) (*alive)->dispatchError(response);
    });
}

void Networking::dispatchResponse(const ofxHttpResponse& response) {
    std::string command = requestCommand(response.url);
    // Only a 200 reply is dispatched; other statuses are logged and reach neither the delegate nor
    // the reward counters.
    if (response.status != 200) {
        ofLogWarning(kModule) << "reply to " << (command.empty() ? "a request" : command) << " ignored: status "
                              << response.status << " " << response.reason;
        return;
    }
    const std::string& url = response.url;
    // The tests match the beginning of a command name, so a new command that starts with an
    // existing name would land in that branch. Replies to other commands, such as set_token, are
    // dropped here.
    if (url.find("?cmd=get_config") != std::string::npos) {
        if (m_delegate) m_delegate->configReceived(response.body);
    } else if (url.find("?cmd=start_game") != std::string::npos) {
        if (m_delegate) m_delegate->startGameReceived(response.body);
    } else if (url.find("?cmd=make_something_beautiful") != std::string::npos) {
        if (m_delegate) m_delegate->makeSomethingBeautifulReceived(response.body);
    } else if (url.find("?cmd=reward") != std::string::npos) {
        // The reward counters live in the settings store, and grantReward uses it without a check
        // of its own.
        if (m_config) grantReward(response.body);
    }
}

void Networking::dispatchError(const ofxHttpResponse& response) {
    std::string command = requestCommand(response.url);
    ofLogWarning(kModule) << (command.empty() ? "a request" : command) << " failed: " << response.status << " "
                          << response.reason;
    // Among failed requests only get_config is passed on, as an empty text; the others end with
    // the log line.
    if (response.url.find("?cmd=get_config") != std::string::npos && m_delegate) m_delegate->configReceived("");
}

bool parseRewardTotal(const std::string& body, unsigned& total) {
    // Digits only: no sign, blank or second number that a lenient reader would wrap or skip.
    if (body.empty() || body.size() > 10 || body.find_first_not_of("0123456789") != std::string::npos) return false;
    unsigned long long value = std::stoull(body);
    if (value > Networking::kMaxRewardTotal) return false;
    total = static_cast<unsigned>(value);
    return true;
}

// The reply carries a running total, not a single reward, so only the growth since the stored
// total is granted. With 50 stored and 10 waiting to be shown, a reply of 80 grants 30, leaves 40
// waiting and stores 80; the same reply again grants nothing.
void Networking::grantReward(const std::string& body) {
    unsigned total = 0;
    if (!parseRewardTotal(body, total)) {
        ofLogError(kModule) << "reward reply is not a number from 0 to " << kMaxRewardTotal << " (" << body.size()
                            << " bytes); ignored";
        return;
    }
    unsigned old = m_config->getUInt(cfg::kSocialNetRewardManaTotal);
    if (old > kMaxRewardTotal) {
        // A total no server gives (kept from a reply read as a wrapped number): the server's own
        // total becomes the base again, without a grant, so later rewards arrive.
        ofLogError(kModule) << "stored reward total " << old << " out of range; reset to the server's " << total;
        m_config->setUInt(cfg::kSocialNetRewardManaTotal, total);
        return;
    }
    // Repeated or older replies stop here, which also keeps the unsigned subtraction below from
    // wrapping.
    if (total <= old) return;
    std::uint32_t increase = total - old;
    if (!m_hooks.grantMana || !m_hooks.grantMana(increase))
        ofLogWarning(kModule) << "no mana commodity: reward of " << increase << " not granted";
    // Adds to what earlier rewards left unshown, so one box can announce several rewards together.
    unsigned pending = m_config->getUInt(cfg::kSocialNetRewardManaTemp) + increase;
    m_config->setUInt(cfg::kSocialNetRewardManaTemp, pending);
    if (pending > 0) {
        if (m_scheduler)
            m_scheduler->schedule(this, 0.0f, 0);
        else
            onTimer(0.0);
    }
    // The event carries the address of a local variable, so a listener must read the amount during
    // the call. The new total is stored only afterwards; until then the settings still hold the
    // old one.
    sendNamedEvent(kEventManaRewardReceived, toEventParam(this), toEventParam(&increase));
    m_config->setUInt(cfg::kSocialNetRewardManaTotal, total);
}

void Networking::onTimer(double /*elapsedMs*/) {
    if (!m_config) return;
    unsigned pending = m_config->getUInt(cfg::kSocialNetRewardManaTemp);
    if (pending == 0) return;
    // The waiting amount is cleared only once the box was shown. Otherwise it stays in the
    // settings and is offered again, with any later reward added, at the next call.
    if (m_hooks.showRewardBox && m_hooks.showRewardBox(pending, kRewardBoxTextKey))
        m_config->setUInt(cfg::kSocialNetRewardManaTemp, 0);
}
