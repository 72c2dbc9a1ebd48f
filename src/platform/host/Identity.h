#pragma once
// Machine identity and system facts: network hardware address, random GUIDs, the kernel version.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace host {

// One network interface as the system lists it.
struct NetworkAdapter {
    std::string name;
    bool loopback = false;
    std::vector<std::uint8_t> hardwareAddress;  // empty when the interface has none
};

// The system's interfaces in its own order (getifaddrs); empty when they cannot be listed.
std::vector<NetworkAdapter> listNetworkAdapters();

// "%02X:%02X:%02X:%02X:%02X:%02X" of the first adapter that is not a loopback and has a 6-byte
// address that is not all zero; "" when there is none.
std::string firstHardwareAddressText(const std::vector<NetworkAdapter>& adapters);

// 16 bytes from the system's random source (getrandom, else /dev/urandom). False when neither
// answers; the bytes are then unusable.
bool systemRandomBytes(std::uint8_t* out, std::size_t count);

// A random (version 4) GUID as 36 upper-case hexadecimal characters in groups 8-4-4-4-12 joined
// by '-', without braces; "" when the random source fails.
std::string randomGuid();
// The text form of 16 GUID bytes, in byte order.
std::string guidText(const std::array<std::uint8_t, 16>& bytes);

// "linux <major>.<minor>" of the running kernel (uname), e.g. "linux 6.1".
std::string osVersionText();
// The same from a release text such as "6.1.0-13-amd64"; missing numbers read as 0.
std::string osVersionFromRelease(const std::string& release);

}  // namespace host
