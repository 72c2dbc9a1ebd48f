#pragma once
// A social network's handler: carries out one request (ShareData) and reports through its
// callback. The class factory makes handlers by network name (createSocialHandler). A handler run
// on a SocialTaskQueue belongs to that queue and ends its task exactly once (endTask), which
// deletes it: nothing may touch it afterwards. Handlers made only for a query (isConnected,
// getUserId) or for disconnect are deleted by their caller.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/Factory.h"
#include "online/social/ShareData.h"

class JsonDocument;
class SocialTaskQueue;

// The outcome of a request: result 0 success, 1 failure, and a short message ("" on most
// successes). The request is the handler's own, valid only during the call. May be empty.
using SocialCallback = std::function<void(ShareData* request, std::int32_t result, const std::string* message)>;

class SocialHandler : public im::FactoryObject {
public:
    SocialHandler();
    ~SocialHandler() override;
    SocialHandler(const SocialHandler&) = delete;
    SocialHandler& operator=(const SocialHandler&) = delete;

    virtual void setRequest(const ShareData& request, SocialCallback callback);
    // "share": share; "connect": connect; any other action ends the task at once.
    virtual void execute();
    virtual void share();    // ends the task
    virtual void connect();  // ends the task
    // Forgets the login; never ends a task.
    virtual void disconnect(SocialCallback callback);
    // The login window found what it looked for (a token stored, a verifier in loginData).
    virtual void onLoggedIn();
    // The login window closed without success; ends the task.
    virtual void onLoginFailed();
    virtual bool isConnected();
    virtual std::string getUserId();
    // Reports (request, 1, message) when a callback is set.
    virtual void reportError(const std::string& message);

    // What a finished login leaves ("oauth_verifier" of a Twitter login); a document of "{}" at first.
    JsonDocument& loginData() { return *m_loginData; }
    ShareData& request() { return m_request; }
    const SocialCallback& callback() const { return m_callback; }
    // The queue that runs the handler (SocialTaskQueue::run sets it); its task ends there.
    void setQueue(SocialTaskQueue* queue) { m_queue = queue; }

protected:
    // Calls the callback, when set, with (request, result, message).
    void report(std::int32_t result, const std::string& message);
    // Ends the task: the queue deletes this handler. Nothing may touch it afterwards.
    void endTask();

    std::unique_ptr<JsonDocument> m_loginData;
    ShareData m_request;
    SocialCallback m_callback;
    SocialTaskQueue* m_queue = nullptr;  // not owned; null: the process-wide queue
};
