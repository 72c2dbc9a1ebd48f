#include "platform/host/Identity.h"

#include <gtest/gtest.h>

#include <regex>

TEST(HostIdentity, FirstUsableAdapterGivesTheAddressText) {
    using A = host::NetworkAdapter;
    const A lo{"lo", true, {0, 0, 0, 0, 0, 0}};
    const A loWithAddress{"lo2", true, {1, 2, 3, 4, 5, 6}};
    const A zero{"dummy0", false, {0, 0, 0, 0, 0, 0}};
    const A tunnel{"tun0", false, {}};
    const A infiniband{"ib0", false, std::vector<std::uint8_t>(20, 0xAB)};
    const A eth{"eth0", false, {0x02, 0x42, 0xac, 0x11, 0x00, 0x0f}};
    const A wlan{"wlan0", false, {0xde, 0xad, 0xbe, 0xef, 0x01, 0x02}};
    const struct {
        std::vector<A> adapters;
        const char* expected;
    } rows[] = {
        {{}, ""},
        {{lo, loWithAddress, zero, tunnel, infiniband}, ""},
        {{lo, eth, wlan}, "02:42:AC:11:00:0F"},
        {{wlan, eth}, "DE:AD:BE:EF:01:02"},
    };
    for (const auto& r : rows) EXPECT_EQ(host::firstHardwareAddressText(r.adapters), r.expected);
}

TEST(HostIdentity, SystemAdaptersAreListedWithTheirFlags) {
    // Whatever the machine has: the loopback, when listed, is marked; the chosen text has the form.
    auto adapters = host::listNetworkAdapters();
    for (const auto& a : adapters) {
        if (a.name == "lo") {
            EXPECT_TRUE(a.loopback);
        }
    }
    std::string text = host::firstHardwareAddressText(adapters);
    if (!text.empty()) {
        EXPECT_TRUE(std::regex_match(text, std::regex("([0-9A-F]{2}:){5}[0-9A-F]{2}"))) << text;
    }
}

TEST(HostIdentity, GuidsAreRandomVersionFourInTheBracelessForm) {
    std::string a = host::randomGuid(), b = host::randomGuid();
    const std::regex form("[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}");
    EXPECT_TRUE(std::regex_match(a, form)) << a;
    EXPECT_TRUE(std::regex_match(b, form)) << b;
    EXPECT_NE(a, b);
    std::array<std::uint8_t, 16> bytes{0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77,
                                       0x88, 0x99, 0xaa, 0xbb, 0xcc, 0xdd, 0xee, 0xff};
    EXPECT_EQ(host::guidText(bytes), "00112233-4455-6677-8899-AABBCCDDEEFF");
}

TEST(HostIdentity, OsVersionIsMajorAndMinorOfTheKernel) {
    const struct {
        const char* release;
        const char* expected;
    } rows[] = {
        {"6.1.0-13-amd64", "linux 6.1"}, {"5.10", "linux 5.10"}, {"6", "linux 6.0"},
        {"4.19-rc1", "linux 4.19"},      {"", "linux 0.0"},      {"weird", "linux 0.0"},
    };
    for (const auto& r : rows) EXPECT_EQ(host::osVersionFromRelease(r.release), r.expected) << r.release;
    EXPECT_TRUE(std::regex_match(host::osVersionText(), std::regex("linux [0-9]+\\.[0-9]+")));
}
