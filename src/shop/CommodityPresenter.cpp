/*
 * An invisible placeholder widget that install puts into a layout at most once and that leaves the
 * event bus when hidden or destroyed.
 */
#include "shop/CommodityPresenter.h"

#include <memory>

CommodityPresenter::CommodityPresenter() : Widget(kName) {}

CommodityPresenter::~CommodityPresenter() {
    if (EventManager::exists()) EventManager::instance().removeListenerFromAll(this);
}

void CommodityPresenter::install(Widget& layout) {
    if (layout.findChild(kName, true)) return;
    layout.addOwnedChild(std::make_unique<CommodityPresenter>(), 0, true);
}

void CommodityPresenter::didDisappear() {
    if (EventManager::exists()) EventManager::instance().removeListenerFromAll(this);
    Widget::didDisappear();
}

// False leaves the event to the other listeners.
bool CommodityPresenter::onEvent(Event* /*event*/) { return false; }
