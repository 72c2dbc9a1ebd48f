#pragma once
// "bonus_subscribe": a pack for subscribing to the maker's mailing list. Activation writes a mail
// to the "offer_subscribe_email" address with the device's UDID; the check asks the statistics
// server ("networking_statistics_server", "?cmd=check_email&udid=<UDID>") whether that UDID has
// subscribed. The reply comes on the HTTP worker and is posted to the main thread before it
// reaches the checker. "offer_subscribe" guards against paying twice. Main thread only.

#include <memory>
#include <string>

#include "shop/model/BonusHandler.h"

class BonusHandlerSubscribe : public BonusHandler {
public:
    BonusHandlerSubscribe();
    // Drops the request (waits for one in flight to be answered; its answer is not delivered).
    ~BonusHandlerSubscribe() override;

    // The address of the check for the UDID, the query encoded; "" without a server.
    static std::string checkAddress(const std::string& server, const std::string& udid);

    void init(const JsonNode& entry) override;
    BonusPack* getBonusPack(bool /*requireText*/) override { return m_pack.get(); }
    std::string getButtonKey() override { return "SHOP_BONUS_BTN_SUBSCRIBE"; }
    std::string getDescription() override { return "SHOP_BONUS_DESC_SUBSCRIBE"; }
    std::string getTypeName() override { return "SUBSCRIBE"; }
    std::string getMessageKey() override { return "SHOP_BONUS_MESSAGEBOX_SUBSCRIBE"; }
    void activate(const std::string& key) override;
    // Without a server configured: one log line per run, answer 1 (the entry stays "check").
    void check(const std::string& key, CheckCallback callback) override;

    // Main thread: the server's answer. Status 200 and a body other than "0" pays (or refuses a
    // second time, -1 "greed is very bad"); 200 marks the entry completed whatever the body; any
    // other status, like newError, answers 1 and leaves the entry "check".
    void answer(int status, const std::string& body);
    void failed(const std::string& error);

private:
    struct Request;
    std::unique_ptr<Request> m_request;
};
