/*
 * Refuses each advertisement presence question and chest click heard on the event bus, with the
 * answer posted to the main-thread queue so that the asker's own send has returned before it
 * arrives.
 */
#include "promo/NoAdService.h"

#include <string>

#include "core/EventNames.h"
#include "core/MainThreadQueue.h"
#include "progress/AdHintListener.h"

NoAdService::NoAdService(MainThreadQueue& queue) : m_queue(queue) {
    EventManager& bus = EventManager::instance();
    bus.addListener(kEventAdPresenceRequest, this);
    bus.addListener(kEventAdChestClicked, this);
}

NoAdService::~NoAdService() { *m_alive = false; }

bool NoAdService::onEvent(Event* event) {
    if (!event) return false;
    if (event->name == kEventAdPresenceRequest) {
        // The asker's record may be gone by the next frame: the placement is copied.
        const auto* request = eventParamAs<const AdPresenceRequest>(event->param2);
        // A question without a record is still answered, with an empty placement name.
        std::string placement = request ? request->name : std::string();
        m_queue.post([alive = m_alive, placement = std::move(placement)] {
            if (!*alive) return;
            // The event carries the address of this local, so the answer can be read only until
            // sendNamedEvent returns.
            AdPresenceRequest answer = makeAdPresenceRequest(placement, false);
            sendNamedEvent(kEventAdPresenceResponse, 0, toEventParam(&answer));
        });
    } else if (event->name == kEventAdChestClicked) {
        m_queue.post([alive = m_alive] {
            if (*alive) sendNamedEvent(kEventAdChestResultFail, 0, 0);
        });
    }
    return false;
}
