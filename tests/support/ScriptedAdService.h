#pragma once
// An advertising service for tests (header only; the suite links zs_progress): it answers every
// presence question ("EVENT_AD_PRESENCE_REQUEST") with "EVENT_AD_PRESENCE_RESPONSE" for the same
// placement, available unless the test says otherwise; a glow advertisement asked for
// ("event_ad_glow_clicked", "glow:<n>") is "watched" and returned with "event_ad_glow_return" and
// the same text; a chest advertisement ("event_ad_chest_clicked") ends with
// "event_ad_chest_result_ok" (or "_fail" when the test says so). The same for the fortune wheel's
// and other "event_ad_<placement>_clicked" requests the test names in `watchAlso`.
//
// Answers are sent at once, inside the request's delivery, unless `deferred` is set: then they
// wait for deliver() (a demo calls it once a frame, as a real service answers later). Subscribed
// while the object lives. Main thread only.

#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/Event.h"
#include "core/EventNames.h"
#include "progress/AdHintListener.h"

namespace zs::test {

class ScriptedAdService : public EventListener {
public:
    explicit ScriptedAdService(bool deferredAnswers = false) : deferred(deferredAnswers) {
        EventManager& bus = EventManager::instance();
        bus.addListener(kEventAdPresenceRequest, this);
        bus.addListener(kEventAdGlowClicked, this);
        bus.addListener(kEventAdChestClicked, this);
    }
    // Also plays "event_ad_<placement>_clicked" and returns "event_ad_<placement>_return" with
    // the request's text (null when it had none).
    void watchAlso(const std::string& placement) {
        m_extra.push_back(placement);
        EventManager::instance().addListener("event_ad_" + placement + "_clicked", this);
    }

    // Sends the answers held back so far, in the order asked; answers these provoke wait.
    void deliver() {
        std::vector<std::function<void()>> due;
        due.swap(m_pending);
        for (auto& answer : due) answer();
    }
    std::size_t pendingCount() const { return m_pending.size(); }

    bool onEvent(Event* event) override {
        if (!event) return false;
        if (event->name == kEventAdPresenceRequest) {
            const auto* request = eventParamAs<const AdPresenceRequest>(event->param2);
            ++presenceRequests;
            answer([this, name = request ? request->name : std::string()] {
                AdPresenceRequest reply = makeAdPresenceRequest(name, available);
                sendNamedEvent(kEventAdPresenceResponse, 0, toEventParam(&reply));
            });
        } else if (event->name == kEventAdGlowClicked) {
            const auto* text = eventParamAs<const std::string>(event->param2);
            glowClicks.push_back(text ? *text : std::string());
            answer([this, text = glowClicks.back()] { sendText(kEventAdGlowReturn, text); });
        } else if (event->name == kEventAdChestClicked) {
            ++chestClicks;
            answer([this] { sendNamedEvent(chestSucceeds ? kEventAdChestResultOk : kEventAdChestResultFail, 0, 0); });
        } else {
            for (const std::string& placement : m_extra)
                if (event->name == "event_ad_" + placement + "_clicked") {
                    const auto* text = eventParamAs<const std::string>(event->param2);
                    otherClicks.push_back(event->name);
                    answer([this, name = "event_ad_" + placement + "_return", text = text ? *text : std::string(),
                            hasText = text != nullptr] {
                        if (hasText)
                            sendText(name, text);
                        else
                            sendNamedEvent(name, 0, 0);
                    });
                }
        }
        return false;
    }

    bool available = true;      // what presence answers say
    bool chestSucceeds = true;  // "event_ad_chest_result_ok", else "_fail"
    bool deferred = false;      // answers wait for deliver()
    int presenceRequests = 0;
    int chestClicks = 0;
    std::vector<std::string> glowClicks;   // the texts of the glow requests
    std::vector<std::string> otherClicks;  // names of the other requests played

private:
    void answer(std::function<void()> reply) {
        if (deferred)
            m_pending.push_back(std::move(reply));
        else
            reply();
    }
    // The text lives until the listeners have had it.
    void sendText(const std::string& name, const std::string& text) {
        m_texts.push_back(text);
        sendNamedEvent(name, 0, toEventParam(&m_texts.back()));
        m_texts.pop_back();
    }

    std::vector<std::function<void()>> m_pending;
    std::vector<std::string> m_extra;
    std::deque<std::string> m_texts;
};

}  // namespace zs::test
