#include "ui/WidgetHost.h"

std::string widgetLayoutPath(const std::string& fileName) {
    WidgetHost* host = WidgetHost::instance();
    return host ? host->getLayoutPath(fileName) : fileName;
}

ofPoint widgetMousePosition() {
    WidgetHost* host = WidgetHost::instance();
    return host ? host->getMousePosition() : ofPoint();
}
