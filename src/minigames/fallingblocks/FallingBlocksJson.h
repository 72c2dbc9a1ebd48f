#pragma once
// A text as a JSON string (quotes, backslashes and control characters escaped), for the
// falling-blocks game's event documents.

#include <cstdio>
#include <string>

inline std::string jsonQuoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20) {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\u%04x", static_cast<unsigned>(u));
            out += buffer;
        } else {
            out += c;
        }
    }
    return out + "\"";
}
