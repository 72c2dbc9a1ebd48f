/*
 * Turns the layers of a parsed sheet description into pixel cells grouped by file and name.
 * readBackgroundDescription() goes through the layers by index, multiplies column and row by the
 * common cell size, and passes colour texts through parseHexColour(), which accepts or refuses a
 * text as a whole.
 */
#include "render/BackgroundDescription.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <set>

#include "kit/ofxXmlSettings.h"

namespace {

// The whole text as base 16; false for an empty text, a sign, blanks, stray characters or a value
// above 32 bits.
bool parseHexColour(const std::string& text, std::uint32_t& value) {
    // strtoull() itself would skip leading blanks and take a sign, so the first character is
    // checked here.
    if (text.empty() || !std::isxdigit(static_cast<unsigned char>(text[0]))) return false;
    // strtoull() sets errno on overflow but never clears it; an older error would otherwise make a
    // good text fail.
    errno = 0;
    char* end = nullptr;
    const unsigned long long parsed = std::strtoull(text.c_str(), &end, 16);
    if (errno != 0 || end != text.c_str() + text.size() || parsed > 0xffffffffULL) return false;
    value = static_cast<std::uint32_t>(parsed);
    return true;
}

}  // namespace

BackgroundTable readBackgroundDescription(ofxXmlSettings& document, std::map<std::string, std::uint32_t>* colours,
                                          bool firstNameWins) {
    BackgroundTable table;
    if (!document.pushTag("Background")) return table;
    if (!document.tagExists("Size")) {
        // Undoes the pushTag() above, so this early return also leaves the document at its former
        // level.
        document.popTag();
        return table;
    }
    const int cellWidth = document.getAttribute("Size", "width", 0);
    const int cellHeight = document.getAttribute("Size", "height", 0);
    const int count = document.getNumTags("Layer");
    std::set<std::string> seen;
    for (int i = 0; i < count; ++i) {
        const std::string name = document.getAttribute("Layer", "name", "", i);
        if (firstNameWins && !seen.insert(name).second) continue;
        // The cast cuts off a fraction: an x of 2.7 means column 2.
        const int column = static_cast<int>(document.getAttribute("Layer", "x", 0.0, i));
        const int row = static_cast<int>(document.getAttribute("Layer", "y", 0.0, i));
        const std::string path = document.getAttribute("Layer", "path", "", i);
        BackgroundLayer& layer = table[path][name];
        // Column 2, row 1 with cells of 100 x 50 gives a rectangle at 200, 50 of size 100 x 50.
        layer.rect.set(static_cast<float>(column * cellWidth), static_cast<float>(row * cellHeight),
                       static_cast<float>(cellWidth), static_cast<float>(cellHeight));
        layer.addition = document.getAttribute("Layer", "addition", "", i);
        if (colours) {
            std::uint32_t colour = 0;
            if (parseHexColour(document.getAttribute("Layer", "bgcolor", "", i), colour)) (*colours)[name] = colour;
        }
    }
    document.popTag();
    return table;
}
