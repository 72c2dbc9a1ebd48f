#include "promo/PromoManager.h"

PromoManager& PromoManager::instance() {
    static PromoManager manager;
    return manager;
}

PromoManager::~PromoManager() = default;

void PromoManager::requestPromos() {
    ++m_requests;
    if (m_fetch) m_fetch();
}
