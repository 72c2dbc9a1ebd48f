#include "promo/RemoteNotificationManager.h"

RemoteNotificationManager::~RemoteNotificationManager() = default;

void RemoteNotificationManager::handlePayload(const std::string& id, std::uint32_t number, const std::string& params) {
    m_payloads.push_back({id, number, params});
}

void RemoteNotificationManager::askBonusNotifications(bool on, const std::string& text) {
    m_bonusText = text;
    ++(on ? m_askedOn : m_askedOff);
}
