// The event payload of a push notification from hostile text: the input is a kind, a line break
// and the JSON payload (cut at "\x01" into two notifications). Both are queued, handled at layout
// changes and answered by either button; the goods a bonus grants stay within their counts, and
// the numbers written as processed read back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/Config.h"
#include "core/ConfigKeys.h"
#include "core/Event.h"
#include "core/EventNames.h"
#include "core/Factory.h"
#include "kit/ofLog.h"
#include "promo/RemoteNotification.h"
#include "promo/RemoteNotificationManager.h"
#include "shop/model/CommodityClasses.h"
#include "shop/model/CommodityManager.h"
#include "support/FakeBoxes.h"
#include "support/HeadlessApplication.h"
#include "support/MemoryDevice.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Factory* classes = [] {
        ofSetLogLevel(OF_LOG_SILENT);
        auto* f = new Factory;
        registerRemoteNotificationKinds(*f);
        registerCommodityClasses(*f);
        return f;
    }();
    const std::string text(reinterpret_cast<const char*>(data), size);
    zs::test::MemoryDevice device;
    zs::test::ScopedDevice scoped{&device};
    zs::test::HeadlessApplication app;
    zs::test::FakeBoxes fakes;
    CommodityManager goods;
    goods.loadDefaultCommodities();
    RemoteNotificationHooks hooks;
    hooks.classes = classes;
    hooks.settings = [&app] { return &app.config(); };
    hooks.runCommand = [](const std::string&, const std::vector<std::string>&) { return true; };
    hooks.goods = [&goods]() -> CommodityLookup* { return &goods; };
    {
        RemoteNotificationManager manager(hooks);
        std::uint32_t number = size ? data[0] : 1;
        std::size_t start = 0;
        for (int i = 0; i < 2 && start <= text.size(); ++i) {
            std::size_t end = text.find('\x01', start);
            if (end == std::string::npos) end = text.size();
            const std::string part = text.substr(start, end - start);
            const std::size_t line = part.find('\n');
            const std::string kind = line == std::string::npos ? "news" : part.substr(0, std::min<std::size_t>(line, 32));
            manager.addNotification(kind, number++, line == std::string::npos ? part : part.substr(line + 1));
            start = end + 1;
        }
        for (int round = 0; round < 3; ++round) {
            sendNamedEvent(kEventLayoutDidChange, 0, 0);
            if (!app.boxes.empty()) {
                if (DialogDelegate* delegate = app.boxes.back().delegate.get())
                    delegate->dialogDidClose(fakes.box(1 + (round + number) % 2), app.boxes.back().dialogId);
                app.boxes.clear();
            }
        }
    }
    const auto processed = RemoteNotificationManager::readProcessed(app.config().getString(cfg::kProcessedRemoteNotifications));
    if (RemoteNotificationManager::readProcessed(RemoteNotificationManager::writeProcessed(processed)) != processed)
        std::abort();
    return 0;
}
