#pragma once
// The Facebook handler ("facebook" in the class factory): logs the player in through the device's
// login window, keeps the token (FacebookToken.h) and the user id, posts to the feed, publishes
// open-graph actions and scores and checks pages and likes through the Graph API. Every Graph
// request carries the token as "Authorization: Bearer", never in an address. Replies arrive on the
// HTTP worker thread and are handled on the main thread (MainThreadQueue): the callback, the events,
// the boxes, finish and the next handler's execute all run there. A handler deleted first leaves
// its replies unheard.

#include <memory>
#include <string>

#include "online/http/ofxHttpUtils.h"
#include "online/social/SocialHandler.h"

class Config;
class IAppInterface;

class FaceBookHandler : public SocialHandler, public ofxHttpEventListener {
public:
    // http: the utility requests go through; null: the process-wide one.
    explicit FaceBookHandler(ofxHttpUtils* http = nullptr);
    ~FaceBookHandler() override;

    void execute() override;
    void share() override;
    void connect() override;
    void disconnect(SocialCallback callback) override;
    void onLoggedIn() override;
    void onLoginFailed() override;
    bool isConnected() override;
    std::string getUserId() override;

    void newResponse(ofxHttpResponse& response) override;
    void newError(ofxHttpResponse& response) override;

    // The Graph API's base address (the setting, ending in "/").
    static std::string graphAddress();
    // The stored token; "" while not connected.
    static std::string token();
    // The interface's face every handler shows its share boxes on; null (the start): no boxes.
    // The handlers are made by name wherever a network is asked for, so the one who registers
    // the class hands it in. Not owned; taken back (null) before it goes.
    static void setFace(IAppInterface* face);

private:
    void checkLike();
    void postOpenGraph();
    void postScore();
    // Queues the form with this handler as its listener.
    void send(ofxHttpForm form);
    // Main thread: the reply of the request this handler sent.
    void handleResponse(ofxHttpResponse& response);
    void handleError(ofxHttpResponse& response);
    // Asks the device for a login; the task continues in onLoggedIn or onLoginFailed.
    void login();

    ofxHttpUtils* m_http;                         // not owned
    std::shared_ptr<FaceBookHandler*> m_self;     // replies posted to the main thread hold it weakly
    bool m_sent = false;                          // a form naming this handler was queued
    bool m_pageQuery = false;                     // the check_like request in flight is the page query
    int m_relogins = 0;                           // new logins started for error 2500
};

// A one-shot listener of the user-id request: stores "id" (all digits, else the request failed)
// as "social_net_FaceBookUser". Deletes itself once its reply was handled on the main thread.
class FBUserIdSaver : public ofxHttpEventListener {
public:
    FBUserIdSaver() = default;
    void newResponse(ofxHttpResponse& response) override;
    void newError(ofxHttpResponse& response) override;
    // Send the event with (0, "facebook").
    virtual void onSuccess(const std::string& eventName);
    virtual void onFailure(const std::string& eventName);

protected:
    // Main thread.
    virtual void handleResponse(const ofxHttpResponse& response);
    virtual void handleError();
};

// A one-shot listener of the token extension: a non-empty "access_token" of a 200 reply replaces
// the stored token. Deletes itself once its reply was handled on the main thread.
class FBExtendListener : public FBUserIdSaver {
public:
    FBExtendListener() = default;

protected:
    void handleResponse(const ofxHttpResponse& response) override;
    void handleError() override;
};

// Registers "facebook" with the class factory once.
void registerFaceBookHandler(Factory& registry = Factory::instance());
