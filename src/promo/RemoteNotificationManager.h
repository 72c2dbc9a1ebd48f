#pragma once
// Remote notifications: acts on the notification that opened the program and asks the player
// whether bonus notifications are wanted. Least form: the payloads and the requests are kept for
// the promotion feature, which acts on them. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

class RemoteNotificationManager {
public:
    struct Payload {
        std::string id;
        std::uint32_t number = 0;
        std::string params;  // JSON text; "" when the notification had none
    };

    virtual ~RemoteNotificationManager();
    virtual void handlePayload(const std::string& id, std::uint32_t number, const std::string& params);
    // Stores the text; the feature asks with a yes/no box ("MESSAGEBOX_SET_BONUSES_ON" or "_OFF").
    virtual void askBonusNotifications(bool on, const std::string& text);

    const std::vector<Payload>& payloads() const { return m_payloads; }
    const std::string& bonusText() const { return m_bonusText; }
    // How many times askBonusNotifications asked to switch them on and off.
    int askedOn() const { return m_askedOn; }
    int askedOff() const { return m_askedOff; }

private:
    std::vector<Payload> m_payloads;
    std::string m_bonusText;
    int m_askedOn = 0;
    int m_askedOff = 0;
};
