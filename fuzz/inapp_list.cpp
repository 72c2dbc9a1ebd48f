// The in-app list from hostile settings and the purchases file from hostile bytes: the input is
// the settings text, "\x01", then purchases.xml. Every "inapp..." setting whose JSON value names an
// id gets a handler and a catalogue entry; reading both ends, the look-ups find what the catalogue
// lists, and an update with no device grants nothing it cannot.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/Config.h"
#include "kit/ofLog.h"
#include "shop/model/InAppManager.h"
#include "support/MemoryDevice.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        ofSetLogLevel(OF_LOG_SILENT);
        return true;
    }();
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::size_t cut = text.find('\x01');
    Config config;
    Config::parse(text.substr(0, cut), config, true);
    zs::test::MemoryDevice device;
    zs::test::ScopedDevice scoped{&device};
    if (cut != std::string::npos) device.documents["purchases.xml"] = text.substr(cut + 1);
    InAppManagerSetup setup;
    setup.settings = [&config] { return &config; };
    setup.purchasesPath = "purchases.xml";
    setup.showBonusBox = [](const BonusPack*, const BonusPack*, const std::string&) {};
    setup.showInfoBox = [](const std::string&) {};
    {
        InAppManager inApps(setup);
        inApps.loadProducts();
        inApps.loadProducts();  // a second read replaces, never doubles
        inApps.loadPurchases();
        inApps.refreshCatalogue();
        for (const InAppProduct& product : inApps.catalogue())
            if (!inApps.findCatalogueProduct(product.id)) std::abort();
        (void)inApps.getBonusProduct(true);
        (void)inApps.purchases();
        inApps.update(16);
    }
    return 0;
}
