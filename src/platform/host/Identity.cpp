/*
 * Turns what the system reports into short identifying texts: interfaces become a colon-separated
 * address, random bytes a GUID, the kernel release a version. Gathering and formatting are
 * separate functions, so the formatting also works on values from elsewhere. A failed system call
 * shows as an empty result, false or version 0.0.
 */
#include "platform/host/Identity.h"

#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>
#include <sys/random.h>
#include <sys/utsname.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace host {

std::vector<NetworkAdapter> listNetworkAdapters() {
    std::vector<NetworkAdapter> adapters;
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return adapters;
    for (ifaddrs* a = list; a; a = a->ifa_next) {
        // An interface can appear once per address family; only its AF_PACKET entry can be read as
        // sockaddr_ll. ifa_addr may be null.
        if (!a->ifa_addr || a->ifa_addr->sa_family != AF_PACKET || !a->ifa_name) continue;
        const auto* ll = reinterpret_cast<const sockaddr_ll*>(a->ifa_addr);
        NetworkAdapter adapter;
        adapter.name = a->ifa_name;
        adapter.loopback = (a->ifa_flags & IFF_LOOPBACK) != 0;
        // Caps the reported length at the size of sll_addr, so the copy stays inside the array.
        std::size_t len = ll->sll_halen < sizeof ll->sll_addr ? ll->sll_halen : sizeof ll->sll_addr;
        adapter.hardwareAddress.assign(ll->sll_addr, ll->sll_addr + len);
        adapters.push_back(std::move(adapter));
    }
    ::freeifaddrs(list);
    return adapters;
}

std::string firstHardwareAddressText(const std::vector<NetworkAdapter>& adapters) {
    for (const auto& a : adapters) {
        if (a.loopback || a.hardwareAddress.size() != 6) continue;
        bool zero = true;
        for (auto b : a.hardwareAddress) zero = zero && b == 0;
        if (zero) continue;
        const auto& h = a.hardwareAddress;
        char text[18];
        std::snprintf(text, sizeof text, "%02X:%02X:%02X:%02X:%02X:%02X", h[0], h[1], h[2], h[3], h[4], h[5]);
        return text;
    }
    return {};
}

bool systemRandomBytes(std::uint8_t* out, std::size_t count) {
    std::size_t got = 0;
    // getrandom may deliver less than asked, so each round continues at got; errors other than an
    // interruption leave the loop for the fallback.
    while (got < count) {
        ssize_t n = ::getrandom(out + got, count - got, 0);
        if (n < 0) {
            if (errno == EINTR) continue;
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    if (got == count) return true;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen("/dev/urandom", "rb"), &std::fclose);
    // Fills the buffer again from its start, whatever getrandom had already delivered.
    return f && std::fread(out, 1, count, f.get()) == count;
}

std::string guidText(const std::array<std::uint8_t, 16>& b) {
    // 32 digits, 4 hyphens and the terminating null.
    char text[37];
    std::snprintf(text, sizeof text, "%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X", b[0], b[1],
                  b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
    return text;
}

std::string randomGuid() {
    std::array<std::uint8_t, 16> bytes{};
    if (!systemRandomBytes(bytes.data(), bytes.size())) return {};
    // Only the high bits are replaced: 0xAB here becomes 0x4B, and 0xFF in byte 8 becomes 0xBF.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4: random
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);  // the standard variant
    return guidText(bytes);
}

std::string osVersionFromRelease(const std::string& release) {
    unsigned long major = 0, minor = 0;
    const char* p = release.c_str();
    char* end = nullptr;
    // strtoul alone would accept leading spaces and signs, hence the digit tests: "6.1.0-13" gives
    // 6.1, "6" gives 6.0, "v6.1" gives 0.0.
    if (*p >= '0' && *p <= '9') {
        major = std::strtoul(p, &end, 10);
        if (*end == '.' && end[1] >= '0' && end[1] <= '9') minor = std::strtoul(end + 1, nullptr, 10);
    }
    return "linux " + std::to_string(major) + "." + std::to_string(minor);
}

std::string osVersionText() {
    utsname u;
    if (::uname(&u) != 0) return osVersionFromRelease("");
    return osVersionFromRelease(u.release);
}

}  // namespace host
