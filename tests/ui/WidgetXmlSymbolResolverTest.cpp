/*
 * Checks how symbols of the form $prefix.rest become text taken from widget properties, the
 * device, settings or an offers query, both directly and inside an expression. A resolver bound to
 * a widget searches that widget and its ancestors. One bound to null has no properties to search
 * but still answers for the device and settings, from a host if it was given one and otherwise
 * from the application.
 */
#include <gtest/gtest.h>

#include "HeadlessApplication.h"
#include "WidgetTestSupport.h"
#include "MemoryDevice.h"
#include "core/Config.h"
#include "core/ExpressionParser.h"
#include "ui/WidgetXmlSymbolResolver.h"

namespace {

using zs::test::WidgetFixture;

class WidgetSymbols : public WidgetFixture {
protected:
    WidgetSymbols() {
        top.setProperty("colour", "blue");
        top.setProperty("a.b", "dotted");
        auto* mid = top.addOwnedChild(std::make_unique<Widget>("mid"));
        leaf = mid->addOwnedChild(std::make_unique<Widget>("leaf"));
        // Hides top's blue from lookups that start at leaf, since mid is the nearer ancestor.
        mid->setProperty("colour", "red");
        leaf->setProperty("own", "1");
        app.config().setString("intro.shown", "yes");
    }
    // The offers query is static and shared by all resolvers, so it is emptied here to keep one
    // test's answer out of the next.
    ~WidgetSymbols() override { WidgetXmlSymbolResolver::setOffersQuery({}); }
    zs::test::HeadlessApplication app;
    Widget top{"top"};
    Widget* leaf = nullptr;
};

TEST_F(WidgetSymbols, SymbolsResolveByPrefixAndTheRestAfterTheFirstDot) {
    WidgetXmlSymbolResolver resolver(leaf);
    // Only the first dot separates: $property.a.b asks for the key a.b. Unknown prefixes and keys
    // give an empty string, while text without a dollar sign comes back unchanged.
    struct Case {
        const char* symbol;
        const char* value;
    } cases[] = {
        {"$property.own", "1"},
        {"$property.colour", "red"},  // the nearest ancestor that has it
        {"$property.a.b", "dotted"},
        {"$property.missing", ""},
        {"$device.getVersion", "3.1.58"},
        {"$device.getStore", "GLIMMERCHEST"},
        {"$device.noSuchGetter", ""},
        {"$device", ""},  // no dot: the device is asked for "$device"
        {"$config.intro.shown", "yes"},
        {"$config.no_such_key", ""},
        {"$offers.doWeHaveOffers", "false"},
        {"$offers.other", ""},
        {"$elsewhere.key", ""},
        {"literal", "literal"},
        {"$Property.own", ""},  // prefixes compare exactly
    };
    for (const auto& c : cases) EXPECT_EQ(resolver.resolve(c.symbol), c.value) << c.symbol;

    WidgetXmlSymbolResolver::setOffersQuery([] { return true; });
    EXPECT_EQ(resolver.resolve("$offers.doWeHaveOffers"), "true");
    ExpressionParser parser(&resolver);
    // The resolver answers in lower case, so this also shows that the comparison ignores case.
    EXPECT_TRUE(parser.evaluate("$offers.doWeHaveOffers == TRUE"));

    WidgetXmlSymbolResolver unbound(nullptr);
    EXPECT_EQ(unbound.resolve("$property.colour"), "");
    EXPECT_EQ(unbound.resolve("$device.getUDID"), "test-udid");
}

TEST_F(WidgetSymbols, UnboundTheHandedInHostsDeviceAndSettingsAnswerNotTheApplications) {
    // The game list's conditions, read while the episodes load: no widget, the application's host.
    Config settings;
    settings.setString("intro.shown", "host's own");
    zs::test::MemoryDevice ownDevice;
    ownDevice.udid = "host-udid";
    zs::test::ServicesHost tree;
    // These return pointers to locals, which therefore have to outlive the resolver and parser
    // below.
    tree.own.settings = [&settings] { return &settings; };
    tree.own.device = [&ownDevice] { return &ownDevice; };
    WidgetXmlSymbolResolver unbound(nullptr, &tree);
    EXPECT_EQ(unbound.resolve("$config.intro.shown"), "host's own");
    EXPECT_EQ(unbound.resolve("$device.getUDID"), "host-udid");
    ExpressionParser parser(&unbound);
    EXPECT_TRUE(parser.evaluate("$device.getUDID == host-udid"));
}

TEST_F(WidgetSymbols, WithoutASettingsStoreConfigSymbolsAreEmpty) {
    // Puts null in place of the installed application for the length of this scope, leaving no
    // settings to ask.
    Installed<IApplication>::Scope none(nullptr);
    WidgetXmlSymbolResolver resolver(leaf);
    EXPECT_EQ(resolver.resolve("$config.intro.shown"), "");
}

}  // namespace
