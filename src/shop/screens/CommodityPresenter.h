#pragma once
// The invisible widget of the main groups screen that hands out the presents of
// data/present.xml (PresentList) while the screen is shown: it listens to the presents' events
// from its appearance, leaves every event at once when hidden, and checks the one-time game
// presents each time it appears. The counters live in the settings (presentCounterKey), so
// occurrences add up over runs. Main thread only.

#include "core/Event.h"
#include "ui/Widget.h"

struct Present;

class CommodityPresenter : public Widget, public EventListener {
public:
    static constexpr const char* kName = "CommodityPresenter";

    CommodityPresenter();
    ~CommodityPresenter() override;

    // Adds one to the layout (z 0, deleted with it) unless it holds one already.
    static void install(Widget& layout);

    void willAppear() override;
    void didDisappear() override;
    bool onEvent(Event* event) override;  // always false

    // Counts the present and grants what is due (see the present's fields), in the host's
    // settings and goods (null host: the application's settings and no goods).
    static void checkPresent(const Present& present, WidgetHost* host);
    // A notification with the present's four texts in the host's log; nothing unless all four are
    // set or without a log.
    static void notifyPresent(const Present& present, WidgetHost* host);
};
