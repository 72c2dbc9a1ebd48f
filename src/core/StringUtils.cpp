/*
 * Reads numbers, lists, paths, points and rectangles out of text and writes values back as text.
 * The integer readers share one pass: scanInt leaves magnitude, sign and end position in an
 * IntScan, consumedAll judges from it whether the text was used up, and toSigned32, toUnsigned32
 * or toLong clamps the magnitude to the result type. The list readers cut with split and hand each
 * piece to leadingInt or leadingDouble, so a piece that is no number becomes 0 instead of an
 * error. Points and rectangles cut at commas themselves, which lets an empty field keep its place
 * as a 0.
 */
#include "core/StringUtils.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace {

bool isSpace(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool isBlank(char c) { return c == ' ' || c == '\t'; }

// The integer scan shared by the parsers: what strtol/strtoul see of a text.
struct IntScan {
    std::uint64_t magnitude = 0;  // saturates at kSaturated
    bool negative = false;
    bool digits = false;
    std::size_t end = 0;  // one past the last byte consumed; 0 when no digits were found
};

// The scan stops growing the magnitude at this bound, which leaves ample room in 64 bits for one
// more digit in base 10 or 16, while the clamping helpers still see a value too large for 32 bits.
constexpr std::uint64_t kSaturated = std::uint64_t{1} << 40;  // beyond every 32-bit range

// Returns -1 for a byte that is no digit in the base. The starting value 36 lies above the digits
// of any base up to 36, so punctuation fails the same final test as a letter that is too large: in
// base 10 an "a" gives 10 and is refused.
int digitValue(unsigned char c, int base) {
    int v = 36;
    if (c >= '0' && c <= '9') v = c - '0';
    else if (c >= 'a' && c <= 'z') v = c - 'a' + 10;
    else if (c >= 'A' && c <= 'Z') v = c - 'A' + 10;
    return v < base ? v : -1;
}

// Reads white space, one sign, an optional hexadecimal prefix and then digits, beginning at from.
// The end it reports is an index into the whole text, not relative to from, so a second scan can
// continue there.
IntScan scanInt(const std::string& text, std::size_t from, int base, std::uint64_t limit) {
    IntScan s;
    std::size_t i = from;
    while (i < text.size() && isSpace(static_cast<unsigned char>(text[i]))) ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        s.negative = text[i] == '-';
        ++i;
    }
    // The prefix is skipped only when a hexadecimal digit follows it. A bare "0x" is therefore
    // read as the digit 0 with the scan ending at the "x", which gives the value 0 but not a fully
    // consumed text.
    if (base == 16 && i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X') &&
        i + 2 < text.size() && digitValue(static_cast<unsigned char>(text[i + 2]), 16) >= 0)
        i += 2;
    for (; i < text.size(); ++i) {
        int d = digitValue(static_cast<unsigned char>(text[i]), base);
        if (d < 0) break;
        s.digits = true;
        // Digits past the limit are still walked over though they no longer count, so end lies
        // behind the whole number and an over-long number can still be accepted as consumed.
        if (s.magnitude < limit) s.magnitude = s.magnitude * static_cast<unsigned>(base) + static_cast<unsigned>(d);
    }
    // With no digits end stays 0, even if white space or a sign was passed: "-" and "  " are not
    // accepted as numbers, unlike the empty text.
    if (s.digits) s.end = i;
    return s;
}

// Whole text consumed; the empty text counts as consumed.
bool consumedAll(const std::string& text, const IntScan& s) { return text.empty() || (s.digits && s.end == text.size()); }

// The range test comes before the sign: "-1" wraps to 4294967295, while "-5000000000" is already
// too large and gives 0xFFFFFFFF without wrapping.
std::uint32_t toUnsigned32(const IntScan& s) {
    if (s.magnitude > 0xFFFFFFFFu) return 0xFFFFFFFFu;
    auto v = static_cast<std::uint32_t>(s.magnitude);
    return s.negative ? static_cast<std::uint32_t>(0u - v) : v;
}

int toSigned32(const IntScan& s) {
    if (s.negative) {
        // A magnitude of 2147483648 is a valid negative value but does not fit a positive int, so
        // it has to be answered here, before the cast and negation below.
        if (s.magnitude >= std::uint64_t{1} << 31) return std::numeric_limits<int>::min();
        return -static_cast<int>(s.magnitude);
    }
    if (s.magnitude > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return static_cast<int>(s.magnitude);
}

// Takes its bounds from numeric_limits because long has 32 bits on some platforms and 64 on
// others. A negative magnitude above kMax becomes the minimum without being negated.
long toLong(const IntScan& s) {
    constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<long>::max());
    if (s.negative) return s.magnitude > kMax ? std::numeric_limits<long>::min() : -static_cast<long>(s.magnitude);
    return s.magnitude > kMax ? std::numeric_limits<long>::max() : static_cast<long>(s.magnitude);
}

void setFlag(bool* accepted, bool value) {
    if (accepted) *accepted = value;
}

}  // namespace

std::string trim(const std::string& text) {
    std::size_t b = 0, e = text.size();
    while (b < e && isSpace(static_cast<unsigned char>(text[b]))) ++b;
    while (e > b && isSpace(static_cast<unsigned char>(text[e - 1]))) --e;
    return text.substr(b, e - b);
}

void trimBlanksLeft(std::string& text) {
    std::size_t b = 0;
    while (b < text.size() && isBlank(text[b])) ++b;
    text.erase(0, b);
}

void trimBlanksRight(std::string& text) {
    std::size_t e = text.size();
    while (e > 0 && isBlank(text[e - 1])) --e;
    text.erase(e);
}

// The output is cleared before the text is read, so text and delimiters must not be elements of
// out. For "a, b" cut at " ,;" the pieces are "a", an empty one between comma and blank, and "b";
// skipEmpty drops the middle one.
void split(std::vector<std::string>& out, const std::string& text, const std::string& delimiters, bool skipEmpty) {
    out.clear();
    std::size_t start = 0;
    for (;;) {
        std::size_t cut = text.find_first_of(delimiters, start);
        std::string piece = text.substr(start, cut == std::string::npos ? std::string::npos : cut - start);
        trimBlanksLeft(piece);
        trimBlanksRight(piece);
        if (!skipEmpty || !piece.empty()) out.push_back(std::move(piece));
        if (cut == std::string::npos) break;
        // After a trailing delimiter start equals the text size, where substr is still valid and
        // gives one last empty piece.
        start = cut + 1;
    }
}

bool parseInts4(const std::string& text, int* out) {
    if (!out) return true;
    std::vector<std::string> pieces;
    split(pieces, text, " ,;", true);
    // The array needs room for four values; "3, 7" writes the first two slots and leaves the
    // others as the caller set them, so defaults can be filled in beforehand.
    for (std::size_t i = 0; i < pieces.size() && i < 4; ++i) out[i] = leadingInt(pieces[i]);
    return true;
}

bool parseFloats2(const std::string& text, float* out) {
    if (!out) return true;
    std::vector<std::string> pieces;
    split(pieces, text, " ,;", true);
    for (std::size_t i = 0; i < pieces.size() && i < 2; ++i) out[i] = static_cast<float>(leadingDouble(pieces[i]));
    return true;
}

bool parseFloatList(std::vector<float>& out, const std::string& text) {
    std::vector<std::string> pieces;
    split(pieces, text, " ,;", true);
    for (const auto& p : pieces) out.push_back(static_cast<float>(leadingDouble(p)));
    return true;
}

// Slashes are stripped from the facing ends of both parts before one is put back: "a//" and "/b"
// give "a/b".
std::string joinPath(const std::string& folder, const std::string& name) {
    std::size_t e = folder.size();
    while (e > 0 && folder[e - 1] == '/') --e;
    std::size_t b = 0;
    while (b < name.size() && name[b] == '/') ++b;
    std::string out;
    out.reserve(e + 1 + name.size() - b);
    out.append(folder, 0, e);
    out += '/';
    out.append(name, b, std::string::npos);
    return out;
}

std::string resolveRelativePath(const std::string& referencingFile, const std::string& name) {
    if (!name.empty() && name[0] == '/') return name.substr(1);
    std::string path;
    std::size_t slash = referencingFile.rfind('/');
    // For "layouts/menu/a.xml" naming "../img/b.png" the joined path is
    // "layouts/menu/../img/b.png", and the loop below folds it to "layouts/img/b.png". A
    // referencing file without a folder leaves the name as it is, since joinPath would put a "/"
    // in front.
    if (slash != std::string::npos) path = joinPath(referencingFile.substr(0, slash), name);
    else path = name;
    // Fold each "folder/.." (whole components only), leftmost first, so that "a/b/../../c" climbs
    // two folders. A ".." with no folder left in front of it stays.
    std::size_t from = 0;
    for (std::size_t up = path.find("/..", from); up != std::string::npos; up = path.find("/..", from)) {
        std::size_t stop = up + 3;
        if (stop < path.size() && path[stop] != '/') {  // a name such as "..x"
            from = up + 1;
            continue;
        }
        std::size_t start = 0;
        // With up at 0 there is nothing in front of the slash, and up - 1 would wrap round and
        // make rfind search the whole path.
        if (up > 0) {
            std::size_t before = path.rfind('/', up - 1);
            start = before == std::string::npos ? 0 : before + 1;
        }
        // A ".." in front is itself a climb that could not be folded; removing the pair would
        // cancel two climbs instead of keeping them.
        if (path.compare(start, up - start, "..") == 0) {
            from = up + 1;
            continue;
        }
        if (stop < path.size()) ++stop;  // the "/" after it
        path.erase(start, stop - start);
        // Start over, because the removal may have moved a later "/.." behind an earlier folder:
        // "a/b/../../c" becomes "a/../c" and then "c". Each restart follows an erase, so the loop
        // ends.
        from = 0;
    }
    return path;
}

int parseInt(const std::string& text, bool* accepted) {
    IntScan s = scanInt(text, 0, 10, kSaturated);
    setFlag(accepted, consumedAll(text, s));
    return toSigned32(s);
}

unsigned parseUInt(const std::string& text, bool* accepted) {
    IntScan s = scanInt(text, 0, 10, kSaturated);
    setFlag(accepted, consumedAll(text, s));
    return toUnsigned32(s);
}

unsigned parseHex(const std::string& text, bool* accepted) {
    IntScan s = scanInt(text, 0, 16, kSaturated);
    setFlag(accepted, consumedAll(text, s));
    return toUnsigned32(s);
}

// Goes through parseUInt, so any number other than 0 counts as true, and a word such as "true"
// gives false with accepted false.
bool parseBool(const std::string& text, bool* accepted) { return parseUInt(text, accepted) != 0; }

std::pair<long, long> parsePair(const std::string& text, bool* accepted) {
    constexpr std::uint64_t kLongLimit = std::uint64_t{1} << 62;
    std::pair<long, long> out{0, 0};
    IntScan first = scanInt(text, 0, 10, kLongLimit);
    bool both = false;
    if (first.digits) {
        out.first = toLong(first);
        // The second scan starts where the first stopped and skips the white space itself. In
        // "3,4" it meets the comma and finds no digits, which leaves (3, 0) not accepted. Text
        // after the second number is ignored.
        IntScan second = scanInt(text, first.end, 10, kLongLimit);
        if (second.digits) {
            out.second = toLong(second);
            both = true;
        }
    }
    setFlag(accepted, both);
    return out;
}

int leadingInt(const std::string& text) { return toSigned32(scanInt(text, 0, 10, kSaturated)); }

double leadingDouble(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && isSpace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // A second sign is not a number ("+-1" and "--1" read as 0, as atof does).
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) return 0.0;
    double value = 0.0;
    const char* first = text.data() + i;
    const char* last = text.data() + text.size();
    // from_chars ignores the locale, so the decimal mark is a point on any system. It takes
    // neither white space nor a plus, hence the steps above, but would accept a minus, hence the
    // check for a second sign.
    auto [ptr, ec] = std::from_chars(first, last, value, std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        // Too large or too small for a double: the C reader gives infinity or zero.
        value = std::strtod(std::string(first, ptr).c_str(), nullptr);
    } else if (ec != std::errc()) {
        value = 0.0;
    }
    return negative ? -value : value;
}

std::string longToString(long value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%ld", value);
    return buf;
}

std::string uintToString(unsigned long value, unsigned width) {
    char buf[64];
    if (width == 0) {
        std::snprintf(buf, sizeof buf, "%lu", value);
        return buf;
    }
    // A width beyond what a number needs is still honoured, just with more zeros.
    std::string format = "%0" + std::to_string(width) + "lu";
    // The first call only measures. The second writes that many characters plus a terminator,
    // which lands on the string's own closing null. The width is a minimum: 4 at width 2 gives
    // "04", 123 stays "123".
    int n = std::snprintf(nullptr, 0, format.c_str(), value);
    std::string out(static_cast<std::size_t>(n), '\0');
    std::snprintf(out.data(), out.size() + 1, format.c_str(), value);
    return out;
}

std::string boolToString(bool flag) { return flag ? "1" : "0"; }

std::string pairToString(long first, long second) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%ld %ld", first, second);
    return buf;
}

ofPoint parsePoint2(const std::string& text) {
    std::size_t comma = text.find(',');
    if (comma == std::string::npos) {
        auto v = static_cast<float>(leadingDouble(text));
        return {v, v, 0};
    }
    return {static_cast<float>(leadingDouble(text.substr(0, comma))),
            static_cast<float>(leadingDouble(text.substr(comma + 1))), 0};
}

ofRectangle parseRect(const std::string& text) {
    float f[4] = {0, 0, 0, 0};
    std::size_t start = 0;
    // An empty field reads as 0 without shifting the others: "10,,30" gives x 10, y 0, width 30,
    // height 0. Fields after the fourth are ignored.
    for (int i = 0; i < 4 && start <= text.size(); ++i) {
        std::size_t comma = text.find(',', start);
        f[i] = static_cast<float>(leadingDouble(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start)));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return {f[0], f[1], f[2], f[3]};
}

std::string rectToString(const ofRectangle& rect) {
    // %.7f of a float can reach 47 digits before the point; size the buffer for it.
    char buf[4 * 64];
    std::snprintf(buf, sizeof buf, "%.7f,%.7f,%.7f,%.7f", static_cast<double>(rect.x), static_cast<double>(rect.y),
                  static_cast<double>(rect.width), static_cast<double>(rect.height));
    return buf;
}

std::string toUpper(const std::string& text) {
    std::string out = text;
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

std::string toLower(const std::string& text) {
    std::string out = text;
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string urlEncode(const std::string& text) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    // The bytes are taken as unsigned, since a negative char would index kHex out of bounds. A "/"
    // is encoded too, as "%2F", so this suits a single component or value rather than a whole
    // address.
    for (unsigned char c : text) {
        bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                    c == '.' || c == '_' || c == '~';
        if (keep) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}
