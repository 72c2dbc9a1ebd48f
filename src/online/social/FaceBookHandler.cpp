/*
 * Carries one Facebook request from the login to its report. execute picks the Graph call by the
 * action in m_request, send queues it with this handler as listener, and the reply hops from the
 * worker thread to handleResponse or handleError, which look at m_request again to know what was
 * asked. A missing token turns share and connect into a login, and onLoggedIn then resumes the
 * stored request, so m_request must stay unchanged while a login or a reply is pending. The user
 * id and the token extension run beside this on listeners that own themselves and do not depend on
 * the handler's lifetime.
 */
#include "online/social/FaceBookHandler.h"

#include <cctype>
#include <cstdint>
#include <ctime>
#include <utility>

#include "core/Config.h"
#include "core/ConfigKeys.h"
#include "core/Device.h"
#include "core/Event.h"
#include "core/EventNames.h"
#include "core/Factory.h"
#include "core/IAppInterface.h"
#include "core/IApplication.h"
#include "core/JsonDocument.h"
#include "core/JsonNode.h"
#include "core/MainThreadQueue.h"
#include "kit/ofLog.h"
#include "online/social/FacebookToken.h"

namespace {

constexpr char kModule[] = "Facebook";
// What the events carry as their second parameter; alive for the run.
constexpr char kNetworkName[] = "facebook";
// Handed over by address in the achievement event, so it has to be an object that outlives the
// call, and its receiver gets a pointer to a std::string, not to characters as in the network
// events.
const std::string kFollower = "Follower";
constexpr int kNewLoginCode = 2500;  // Graph: the token is no longer valid

void sendNetworkEvent(const char* name) { sendNamedEvent(name, 0, toEventParam(kNetworkName)); }

void notifyFacebookConnected() { sendNetworkEvent(kEventSocialNetConnectionSuccess); }

void notifyFacebookConnectionFailed() {
    sendNetworkEvent(kEventSocialNetConnectionFail);
    sendNetworkEvent(kEventSocialNetIdReceivedFail);
}

// Returns the static pointer by reference, so setFace writes the same slot that showInfoBox reads,
// shared by all handlers.
IAppInterface*& handedFace() {
    static IAppInterface* face = nullptr;
    return face;
}

void showInfoBox(const std::string& textKey) {
    if (IAppInterface* ui = handedFace()) ui->showMessageBox(nullptr, 0, textKey, "DISMISS", "");
}

// An empty text is refused too, so "1234" passes while "" and "12a4" do not. The cast matters
// because isdigit is undefined for negative char values.
bool allDigits(const std::string& text) {
    if (text.empty()) return false;
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

ofxHttpUtils& httpOf(ofxHttpUtils* http) { return http ? *http : ofxHttpUtils::instance(); }

// The worker thread's reply, copied, handled on the main thread by whoever is still alive.
template <class Handle>
void postToMain(ofxHttpResponse& response, Handle handle) {
    // The lambda is mutable because handle takes the captured reply by non-const reference.
    postToMainThread([reply = response, handle = std::move(handle)]() mutable { handle(reply); });
}

// The path is glued straight onto the base address, which relies on graphAddress ending in "/".
// The token is read from storage for each form, so a request built after a new login carries the
// new token.
ofxHttpForm graphForm(const std::string& path, int method, bool withToken) {
    ofxHttpForm form;
    form.method = method;
    form.action = FaceBookHandler::graphAddress() + path;
    form.name = path;
    if (withToken) form.headers["Authorization"] = "Bearer " + FaceBookHandler::token();
    return form;
}

}  // namespace

FaceBookHandler::FaceBookHandler(ofxHttpUtils* http)
    : m_http(http), m_self(std::make_shared<FaceBookHandler*>(this)) {}

FaceBookHandler::~FaceBookHandler() {
    // first: a reply in flight reads m_self on the worker thread
    if (m_sent) httpOf(m_http).removeListener(this);
    m_self.reset();
}

std::string FaceBookHandler::graphAddress() {
    Config* config = appConfig();
    std::string address = config ? config->getString(cfg::kSocialNetFacebookGraphUrl) : std::string();
    // An empty setting stays empty instead of becoming a lone "/".
    if (!address.empty() && address.back() != '/') address += '/';
    return address;
}

std::string FaceBookHandler::token() { return readFacebookToken(getDevice(), appConfig()); }

// Asks the storage each time, with no cached state. Through readFacebookToken even this question
// can move an old token from the settings into the file.
bool FaceBookHandler::isConnected() { return !token().empty(); }

std::string FaceBookHandler::getUserId() {
    Config* config = appConfig();
    return config ? config->getString(cfg::kSocialNetFaceBookUser) : std::string();
}

void FaceBookHandler::execute() {
    if (m_request.action == "check_like") {
        checkLike();
    } else if (m_request.action == "opengraph") {
        postOpenGraph();
    } else if (m_request.action == "score") {
        postScore();
    } else {
        SocialHandler::execute();
    }
}

// Without a device the whole failure path runs before this returns, so callers do nothing more
// after calling it.
void FaceBookHandler::login() {
    Device* device = getDevice();
    if (!device) {
        onLoginFailed();
        return;
    }
    device->socialLogin(this);
}

void FaceBookHandler::share() {
    if (!isConnected()) {
        login();
        return;
    }
    ofxHttpForm form = graphForm("me/feed", 2, true);
    form.addField("message", m_request.text);
    form.addField("picture", m_request.image);
    form.addField("link", m_request.link);
    send(std::move(form));
}

void FaceBookHandler::connect() {
    if (!isConnected()) {
        login();
        return;
    }
    endTask();
}

// With a text the question is whether the player likes that page; without one it is whether the
// link names a page at all, which is asked without the token. m_pageQuery remembers the choice
// because handleResponse reads the two replies differently.
void FaceBookHandler::checkLike() {
    m_pageQuery = m_request.text.empty();
    if (m_pageQuery) {
        send(graphForm(m_request.link, 1, false));
    } else {
        const std::string path = "me/likes/" + m_request.text;
        send(graphForm(path, 1, true));
    }
}

// Expects the request's text to be JSON: {"action":"x","params":{"level":"3"}} posts the field
// level=3 to "me/x". Without a token the task just ends; no login is started here, unlike in
// share.
void FaceBookHandler::postOpenGraph() {
    if (!isConnected()) {
        endTask();
        return;
    }
    JsonDocument json(m_request.text);
    const std::string action = json.child("action").getString();
    if (action.empty()) {
        ofLogError(kModule) << "an open-graph request without an action";
        reportError("some error");
        endTask();
        return;
    }
    const std::string path = "me/" + action;
    ofxHttpForm form = graphForm(path, 2, true);
    for (JsonNode param : json.child("params").children()) form.addField(param.name(), param.getString());
    send(std::move(form));
}

void FaceBookHandler::postScore() {
    if (!isConnected()) {
        endTask();
        return;
    }
    ofxHttpForm form = graphForm("me/scores", 2, true);
    form.addField("score", m_request.value);
    send(std::move(form));
}

// The listener is a bare pointer to this handler, so m_sent is raised before the form is queued:
// it is what tells the destructor to take the listener back.
void FaceBookHandler::send(ofxHttpForm form) {
    form.listener = this;
    m_sent = true;
    httpOf(m_http).addForm(form);
}

// Puts a fresh request in place of the current one, so whatever the old one held is gone by the
// time of the report. It does not end the task; onLoginFailed does that itself.
void FaceBookHandler::disconnect(SocialCallback callback) {
    m_request = ShareData("facebook");
    m_callback = std::move(callback);
    writeFacebookToken(getDevice(), "");
    if (Config* config = appConfig()) {
        // The setting has to be cleared along with the file, else the next readFacebookToken would
        // move the token left there back into the file and the player would be connected again.
        config->setString(cfg::kSocialNetFaceBookToken, "");
        config->setString(cfg::kSocialNetFaceBookUser, "");
        config->setUInt(cfg::kFacebookLastLogout, static_cast<std::uint32_t>(std::time(nullptr)));
    }
    report(0, "disconnected");
}

// The new token must be stored before this is called, since both forms below read it through
// token().
void FaceBookHandler::onLoggedIn() {
    notifyFacebookConnected();
    ofxHttpForm id = graphForm("me", 1, true);
    // A listener of its own keeps this reply out of handleResponse, which would take it for the
    // answer to m_request. It must come from new, because it deletes itself.
    id.listener = new FBUserIdSaver;
    httpOf(m_http).addForm(id);
    Config* config = appConfig();
    const std::string secret = config ? config->getString(cfg::kSocialNetFacebookClientSecret) : std::string();
    // A null config yields an empty secret, so config can be used inside this block without
    // another check.
    if (!secret.empty()) {
        // the long-lived token for the short one; without the application's secret there is none
        ofxHttpForm extend = graphForm("oauth/access_token", 2, false);
        extend.addField("grant_type", "fb_exchange_token");
        extend.addField("client_id", config->getString(cfg::kSocialNetFacebookAccountId));
        extend.addField("client_secret", secret);
        extend.addField("fb_exchange_token", token());
        extend.listener = new FBExtendListener;
        httpOf(m_http).addForm(extend);
    }
    // Any other action was waiting for the token and is run now; for "connect" the login was the
    // whole job, so success is reported here.
    if (m_request.action != "connect") {
        execute();
        return;
    }
    report(0, "");
    endTask();
}

void FaceBookHandler::onLoginFailed() {
    notifyFacebookConnectionFailed();
    // disconnect takes its parameter by value, so m_callback is copied before it is assigned again
    // and the report still reaches the caller.
    disconnect(m_callback);
    endTask();
}

void FaceBookHandler::newResponse(ofxHttpResponse& response) {
    // Runs on the worker thread, so only a weak reference goes into the queue. If the handler is
    // deleted before the main thread gets there, lock gives null and the reply is dropped;
    // capturing this would leave a dangling pointer.
    std::weak_ptr<FaceBookHandler*> self = m_self;
    postToMain(response, [self](ofxHttpResponse& reply) {
        if (auto alive = self.lock()) (*alive)->handleResponse(reply);
    });
}

void FaceBookHandler::newError(ofxHttpResponse& response) {
    std::weak_ptr<FaceBookHandler*> self = m_self;
    postToMain(response, [self](ofxHttpResponse& reply) {
        if (auto alive = self.lock()) (*alive)->handleError(reply);
    });
}

void FaceBookHandler::handleResponse(ofxHttpResponse& response) {
    if (m_request.action == "check_like") {
        JsonDocument json(response.body);
        // The page query settles every status here, so a 404 is reported as an invalid link and
        // never reaches the general 4xx handling below.
        if (m_pageQuery) {
            if (response.status == 200 && json.child("username")) {
                m_request.value = "true";
                report(0, "");
            } else {
                report(1, "invalid link");
            }
            endTask();
            return;
        }
        if (response.status == 200) {
            // A like shows as a non-empty list: {"data":[{...}]} gives "true", {"data":[]} gives
            // "false". Both are successful answers; other statuses fall through to the error
            // handling.
            JsonNode data = json.child("data");
            m_request.value = data && data.childCount() > 0 ? "true" : "false";
            report(0, "");
            endTask();
            return;
        }
    } else if (response.status == 200) {
        report(0, "");
        if (m_request.action == "share") {
            showInfoBox("FACEBOOK_SENT_SUCCESS");
            sendNamedEvent(kEventCheckAchievement, 0, toEventParam(&kFollower));
        }
        endTask();
        return;
    }
    // Integer division catches 400 to 499, as 404 / 100 is 4. These go to handleError because
    // their body can carry the Graph error code that asks for a new login; a 500 gives 5 and ends
    // below.
    if (response.status / 100 == 4) {
        handleError(response);
        return;
    }
    ofLogWarning(kModule) << addressForLog(response.url) << " answered " << response.status;
    notifyFacebookConnectionFailed();
    report(1, "some error");
    endTask();
}

// Serves both failed transfers and 4xx replies. A body without an error code reads as 0 and takes
// the plain failure path.
void FaceBookHandler::handleError(ofxHttpResponse& response) {
    if (m_request.action == "share") {
        JsonDocument json(response.body);
        const int code = json.child("error").child("code").asInt(0);
        // one new login per request: a token refused twice is not a token problem
        if (code == kNewLoginCode && m_relogins == 0) {
            // Counted before login, and never reset in this handler. The task stays open without a
            // report: after the login the share is sent again, and a second
            // {"error":{"code":2500}} then fails for good.
            ++m_relogins;
            ofLogNotice(kModule) << "the token was refused; logging in again";
            login();
            return;
        }
        showInfoBox("FACEBOOK_SENT_FAIL");
    }
    notifyFacebookConnectionFailed();
    report(1, response.reason);
    endTask();
}

void FBUserIdSaver::newResponse(ofxHttpResponse& response) {
    // Captures this directly because nobody else owns the object. The delete comes last, after the
    // virtual handler has used it, and relies on one request bringing just one of newResponse or
    // newError.
    postToMain(response, [this](ofxHttpResponse& reply) {
        handleResponse(reply);
        delete this;
    });
}

void FBUserIdSaver::newError(ofxHttpResponse& response) {
    postToMain(response, [this](ofxHttpResponse&) {
        handleError();
        delete this;
    });
}

void FBUserIdSaver::onSuccess(const std::string& eventName) { sendNetworkEvent(eventName.c_str()); }
void FBUserIdSaver::onFailure(const std::string& eventName) { sendNetworkEvent(eventName.c_str()); }

void FBUserIdSaver::handleResponse(const ofxHttpResponse& response) {
    // Stays empty unless the status is 200, so a failed request and an unusable answer share the
    // branch below and differ only in the log.
    std::string id;
    if (response.status == 200) {
        JsonDocument json(response.body);
        id = json.child("id").getString();
    }
    // the id names the player's cloud saves: nothing but a Graph id is taken
    if (!allDigits(id)) {
        if (response.status == 200)
            ofLogWarning(kModule) << "the user id answer holds no numeric id";
        else
            ofLogWarning(kModule) << "the user id request answered " << response.status;
        onFailure(kEventSocialNetIdReceivedFail);
        return;
    }
    // Stored before the success event goes out, so a receiver that calls getUserId finds the new
    // id.
    if (Config* config = appConfig()) config->setString(cfg::kSocialNetFaceBookUser, id);
    ofLogNotice(kModule) << "the player's user id arrived";
    onSuccess(kEventSocialNetIdReceivedSuccess);
}

void FBUserIdSaver::handleError() {
    ofLogWarning(kModule) << "the user id request failed";
    onFailure(kEventSocialNetIdReceivedFail);
}

void FBExtendListener::handleResponse(const ofxHttpResponse& response) {
    if (response.status != 200) {
        handleError();
        return;
    }
    JsonDocument json(response.body);
    const std::string fresh = json.child("access_token").getString();
    // An empty value must not be passed on: writeFacebookToken would take it as an order to forget
    // the token and the player would be disconnected.
    if (!fresh.empty()) writeFacebookToken(getDevice(), fresh);
    sendNetworkEvent(kEventSocialNetExtensionSuccess);
}

void FBExtendListener::handleError() { sendNetworkEvent(kEventSocialNetExtensionFail); }

namespace {

im::FactoryObject* createFaceBookHandler() {
    // Acts on the process-wide utility, not just on the handler being made.
    ofxHttpUtils::instance().setVerbose(false);
    return new FaceBookHandler;
}

const FactoryRow kFaceBookRow{"facebook", createFaceBookHandler};

}  // namespace

void FaceBookHandler::setFace(IAppInterface* face) { handedFace() = face; }

void registerFaceBookHandler(Factory& registry) { kFaceBookRow.run(registry); }
