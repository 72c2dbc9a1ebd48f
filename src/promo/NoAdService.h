#pragma once
// The advertising service of a program without advertisements: every presence question
// ("EVENT_AD_PRESENCE_REQUEST") is answered on the next frame with "EVENT_AD_PRESENCE_RESPONSE"
// not available for the same placement, and every chest request ("event_ad_chest_clicked") with
// "event_ad_chest_result_fail", so that nothing waits for an advertisement that never comes.
// Made by the load; main thread only.

#include <memory>

#include "core/Event.h"

class MainThreadQueue;

class NoAdService : public EventListener {
public:
    // The answers are posted to the queue (not owned; it outlives the service), which the frame
    // works off once a frame.
    explicit NoAdService(MainThreadQueue& queue);
    ~NoAdService() override;
    NoAdService(const NoAdService&) = delete;
    NoAdService& operator=(const NoAdService&) = delete;

    // Never consumes: other listeners of the questions still hear them.
    bool onEvent(Event* event) override;

private:
    MainThreadQueue& m_queue;
    // Reads false once the service is gone, for the answers still queued.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
