#pragma once
// The promotion manager: keeps the promotion data and asks for fresh data. Its least form counts
// the requests; the promotion feature fills in what they fetch. One per process, built on first
// use. Main thread only.

#include <functional>

class PromoManager {
public:
    static PromoManager& instance();

    virtual ~PromoManager();
    // Applies the saved promotion data, then requests fresh data through the fetch hook.
    virtual void requestPromos();

    // What a request runs after the saved data applied; unset: nothing is fetched.
    void setFetch(std::function<void()> fetch) { m_fetch = std::move(fetch); }
    int requestCount() const { return m_requests; }

private:
    std::function<void()> m_fetch;
    int m_requests = 0;
};
