#pragma once
// The fullscreen promotion operator: shows the promotions of its playlist one after another.
// One per process, built on first use. Main thread only.

#include <string>
#include <vector>

class FullscreenPromoOperator {
public:
    virtual ~FullscreenPromoOperator();
    // Shows the next promotion of the playlist; nothing when the playlist is empty.
    virtual void showPromo();

    void setPlaylist(std::vector<std::string> promos);
    // The promotions shown so far, in order.
    const std::vector<std::string>& shown() const { return m_shown; }

private:
    std::vector<std::string> m_playlist;
    std::size_t m_next = 0;
    std::vector<std::string> m_shown;
};

class PromoOperator : public FullscreenPromoOperator {
public:
    static PromoOperator& instance();
};
