/*
 * Converts layout text into alignment codes, colours, points and path parts, and does the angle,
 * colour and rectangle arithmetic that goes with them. The functions do not call each other and
 * share no state. Text that cannot be read gives a default or zero, with no error reported.
 */
#include "core/LayoutValues.h"

#include <cmath>
#include <map>

#include "core/StringUtils.h"

std::uint32_t anchorFromName(const std::string& name) {
    static const std::map<std::string, std::uint32_t> kAnchors = {
        {"NW", 0x211}, {"NWs", 0x111}, {"N", 0x212},  {"Ns", 0x112},  {"NE", 0x213}, {"NEs", 0x113},
        {"W", 0x221},  {"Ws", 0x121},  {"C", 0x222},  {"Cs", 0x122},  {"E", 0x223},  {"Es", 0x123},
        {"SW", 0x231}, {"SWs", 0x131}, {"S", 0x232},  {"Ss", 0x132},  {"SE", 0x233}, {"SEs", 0x133},
        {"CH", 0x202}, {"CHs", 0x102}, {"CV", 0x220}, {"CVs", 0x120},
    };
    auto it = kAnchors.find(name);
    return it == kAnchors.end() ? 0x200u : it->second;
}

void normalizeAngle(float& angle) {
    if (!std::isfinite(angle)) return;
    // fmod is exact, so a huge angle keeps its direction instead of losing it to rounding.
    float r = std::fmod(angle, 360.0f);
    // fmod keeps the sign of its first argument: -90 stays -90 here and becomes 270.
    if (r < 0) r += 360.0f;
    // A tiny negative angle rounds to 360 in float; that is the same direction as 0.
    if (r >= 360.0f) r = 0.0f;
    angle = r;
}

ofPoint directionFromAngle(float degrees) {
    const double a = static_cast<double>(degrees) * M_PI / 180.0;
    return ofPoint(static_cast<float>(std::cos(a)), static_cast<float>(std::sin(a)), 0.0f);
}

std::uint32_t parseHexColor(const std::string& text, std::uint32_t def) {
    if (text.empty()) return def;
    bool whole = false;
    const unsigned value = parseHex(text, &whole);
    // One bad character rejects the whole text, so "12G4" gives def, not 0x12.
    return whole ? value : def;
}

std::uint32_t lerpColor(std::uint32_t a, std::uint32_t b, float t) {
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const double ca = (a >> shift) & 0xFF;
        const double cb = (b >> shift) & 0xFF;
        // A t outside 0..1 wraps within the channel: from 0 to 255, t = 0.5 gives 127, and t = 2
        // gives 510, kept as 254.
        double v = std::trunc(ca + (cb - ca) * static_cast<double>(t));
        // Keep the low 8 bits without an out-of-range conversion for extreme t.
        v = std::fmod(v, 256.0);
        if (v < 0) v += 256.0;
        const auto channel = std::isfinite(v) ? static_cast<std::uint32_t>(v) & 0xFF : 0u;
        out |= channel << shift;
    }
    return out;
}

bool rectsIntersect(const ofRectangle& a, const ofRectangle& b) {
    // Doubled centre distances are compared with the summed sizes: widths of 10 at x 0 and 10 give
    // 20 < 20, so touching is no overlap.
    const float dx = std::fabs((a.x + a.width / 2) - (b.x + b.width / 2)) * 2;
    const float dy = std::fabs((a.y + a.height / 2) - (b.y + b.height / 2)) * 2;
    return dx < a.width + b.width && dy < a.height + b.height;
}

ofPoint parsePoint(const std::string& text, float defX, float defY, float defZ) {
    std::vector<std::string> pieces;
    split(pieces, text, " ,", true);
    float v[3] = {defX, defY, defZ};
    // Pieces after the third are ignored; "5" replaces only x.
    for (std::size_t i = 0; i < pieces.size() && i < 3; ++i) v[i] = static_cast<float>(leadingDouble(pieces[i]));
    return ofPoint(v[0], v[1], v[2]);
}

std::vector<std::string> splitPath(const std::string& path) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        // "a//b/" gives a and b.
        if (end > start) parts.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}
