#include "core/SafeFormat.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "kit/ofLog.h"

namespace {

constexpr int kMaxField = 99;  // widths and precisions above this are refused, not allocated

struct Spec {
    std::string flags;
    int width = -1;
    int precision = -1;
    char conversion = 0;
    bool valid = false;           // accepted: a known conversion with sane width and precision
    bool takesArgument = false;   // a known conversion, sane or not: it stands for one argument
    std::size_t end = 0;  // one past the placeholder's last byte
};

bool isDigit(char c) { return c >= '0' && c <= '9'; }
// strchr would also find the terminator, and a zero byte may stand anywhere in a format.
bool isOneOf(const char* set, char c) { return c != '\0' && std::strchr(set, c) != nullptr; }

// Reads one placeholder starting at the "%" at `from`; never reads past the format.
Spec readSpec(std::string_view f, std::size_t from) {
    Spec s;
    std::size_t i = from + 1;
    while (i < f.size() && isOneOf("-+ #0", f[i])) s.flags += f[i++];
    auto readNumber = [&](int& out) -> bool {
        long value = 0;
        std::size_t start = i;
        while (i < f.size() && isDigit(f[i])) {
            if (value <= kMaxField) value = value * 10 + (f[i] - '0');
            ++i;
        }
        if (i == start) return true;
        if (value > kMaxField) return false;
        out = static_cast<int>(value);
        return true;
    };
    bool ok = readNumber(s.width);
    if (i < f.size() && f[i] == '.') {
        ++i;
        s.precision = 0;
        ok = readNumber(s.precision) && ok;
    }
    while (i < f.size() && isOneOf("hlLqjzt", f[i])) ++i;
    if (i >= f.size()) {
        s.end = f.size();
        return s;
    }
    s.conversion = f[i];
    s.end = i + 1;
    s.takesArgument = isOneOf("diuoxXfFeEgGaAs", s.conversion);
    s.valid = ok && s.takesArgument;
    return s;
}

bool fits(const Spec& s, const FormatArg& arg) {
    switch (arg.kind()) {
    case FormatArg::Kind::Signed:
    case FormatArg::Kind::Unsigned: return isOneOf("diuoxX", s.conversion);
    case FormatArg::Kind::Floating: return isOneOf("fFeEgGaA", s.conversion);
    case FormatArg::Kind::Text: return s.conversion == 's';
    }
    return false;
}

// The C format of an accepted placeholder, with our own length modifier for the argument's type.
std::string cFormat(const Spec& s, const char* length) {
    std::string out = "%" + s.flags;
    if (s.width >= 0) out += std::to_string(s.width);
    if (s.precision >= 0) out += "." + std::to_string(s.precision);
    out += length;
    out += s.conversion;
    return out;
}

template <class T>
void appendNumber(std::string& out, const std::string& cfmt, T value) {
    char buffer[512];
    int n = std::snprintf(buffer, sizeof buffer, cfmt.c_str(), value);
    if (n < 0) return;
    if (static_cast<std::size_t>(n) < sizeof buffer) {
        out.append(buffer, static_cast<std::size_t>(n));
        return;
    }
    std::vector<char> big(static_cast<std::size_t>(n) + 1);
    std::snprintf(big.data(), big.size(), cfmt.c_str(), value);
    out.append(big.data(), static_cast<std::size_t>(n));
}

// "%s" with width and precision in bytes, as printf counts them; a precision never cuts a UTF-8
// character in two.
void appendText(std::string& out, const Spec& s, std::string_view text) {
    if (s.precision >= 0 && text.size() > static_cast<std::size_t>(s.precision)) {
        std::size_t cut = static_cast<std::size_t>(s.precision);
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
        text = text.substr(0, cut);
    }
    std::size_t pad = s.width > 0 && text.size() < static_cast<std::size_t>(s.width)
                          ? static_cast<std::size_t>(s.width) - text.size()
                          : 0;
    bool left = s.flags.find('-') != std::string::npos;
    if (!left) out.append(pad, ' ');
    out.append(text);
    if (left) out.append(pad, ' ');
}

void appendArg(std::string& out, const Spec& s, const FormatArg& arg) {
    switch (arg.kind()) {
    case FormatArg::Kind::Signed:
        if (s.conversion == 'd' || s.conversion == 'i') appendNumber(out, cFormat(s, "ll"), arg.asSigned());
        else appendNumber(out, cFormat(s, "ll"), static_cast<unsigned long long>(arg.asSigned()));
        break;
    case FormatArg::Kind::Unsigned:
        if (s.conversion == 'd' || s.conversion == 'i') {
            Spec u = s;
            u.conversion = 'u';
            appendNumber(out, cFormat(u, "ll"), arg.asUnsigned());
        } else {
            appendNumber(out, cFormat(s, "ll"), arg.asUnsigned());
        }
        break;
    case FormatArg::Kind::Floating: appendNumber(out, cFormat(s, ""), arg.asFloating()); break;
    case FormatArg::Kind::Text: appendText(out, s, arg.asText()); break;
    }
}

std::string fill(std::string_view format, std::initializer_list<FormatArg> args, bool& matched) {
    std::string out;
    out.reserve(format.size() + 16);
    matched = true;
    auto next = args.begin();
    std::size_t i = 0;
    while (i < format.size()) {
        char c = format[i];
        if (c != '%') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '%') {
            out += '%';
            i += 2;
            continue;
        }
        Spec s = readSpec(format, i);
        // A placeholder of a known conversion stands for the next argument even when it does not fit,
        // so one bad placeholder does not shift the others; "%n" and the like stand for none.
        bool filled = false;
        if (s.takesArgument && next != args.end()) {
            if (s.valid && fits(s, *next)) {
                appendArg(out, s, *next);
                filled = true;
            }
            ++next;
        }
        if (!filled) {
            out.append(format.substr(i, s.end - i));
            matched = false;
        }
        i = s.end;
    }
    if (next != args.end()) matched = false;
    return out;
}

}  // namespace

std::string safeFormat(std::string_view format, std::initializer_list<FormatArg> args, bool* matched) {
    bool ok = true;
    std::string out = fill(format, args, ok);
    if (!ok)
        ofLogError("Format") << "the format \"" << format << "\" does not fit its " << args.size()
                             << " argument(s); unmatched placeholders are left as written";
    if (matched) *matched = ok;
    return out;
}

bool formatFits(std::string_view format, std::initializer_list<FormatArg> args) {
    bool ok = true;
    fill(format, args, ok);
    return ok;
}
