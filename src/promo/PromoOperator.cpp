#include "promo/PromoOperator.h"

#include <utility>

FullscreenPromoOperator::~FullscreenPromoOperator() = default;

void FullscreenPromoOperator::showPromo() {
    if (m_playlist.empty()) return;
    if (m_next >= m_playlist.size()) m_next = 0;
    m_shown.push_back(m_playlist[m_next++]);
}

void FullscreenPromoOperator::setPlaylist(std::vector<std::string> promos) {
    m_playlist = std::move(promos);
    m_next = 0;
}

PromoOperator& PromoOperator::instance() {
    static PromoOperator op;
    return op;
}
