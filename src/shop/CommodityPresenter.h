#pragma once
// The invisible widget of the main groups screen that hands out presents of goods while the
// screen is shown. Its presents (data/present.xml) come with the shop's presents; until then it
// only keeps its place in the screen and leaves the event bus when hidden. Main thread only.

#include "core/Event.h"
#include "ui/Widget.h"

class CommodityPresenter : public Widget, public EventListener {
public:
    static constexpr const char* kName = "CommodityPresenter";

    CommodityPresenter();
    ~CommodityPresenter() override;

    // Adds one to the layout (z 0, deleted with it) unless it holds one already.
    static void install(Widget& layout);

    void didDisappear() override;
    bool onEvent(Event* event) override;
};
