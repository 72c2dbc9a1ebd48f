#pragma once
// A widget host that answers for a headless application, as the program's host answers for the
// program: its face is the application's, and it offers the goods and the notification log the
// application holds (read at each lookup). Take the face back (setFace(nullptr)) before the
// application goes if the host outlives it.

#include "HeadlessApplication.h"
#include "ui/WidgetHost.h"

namespace zs::test {

inline void lendTo(HeadlessApplication& app, WidgetHost& host) {
    host.setFace(&app);
    host.offered().offer<ICommodityManager>([&app] { return app.commodities; });
    host.offered().offer<INotificationManager>([&app] { return app.notifications; });
}

}  // namespace zs::test
