#pragma once
// The groups screens' toolbar Bank button in a screenshot: its mana figure and its bolt stand on
// the plate beside the caption, inside the plate's rim, the bolt left of the figure.

#include <tinyxml.h>

#include <algorithm>
#include <string>
#include <vector>

#include "kit/ofTypes.h"
#include "support/GameTestSupport.h"
#include "support/Screenshot.h"

namespace zs::test {

// The window frame of the toolbar's "shop" button's "plate", from the layout file (a path below the
// source folder); empty when the layout has none.
inline ofRectangle bankPlateRect(const std::string& layoutFile) {
    TiXmlDocument doc;
    doc.Parse(readSourceFile(layoutFile).c_str());
    const auto at = [](const TiXmlElement* e, const char* name) {
        float value = 0;
        e->QueryFloatAttribute(name, &value);
        return value;
    };
    for (const TiXmlElement* bar = doc.RootElement() ? doc.RootElement()->FirstChildElement("Widget") : nullptr; bar;
         bar = bar->NextSiblingElement("Widget")) {
        if (!bar->Attribute("name") || std::string(bar->Attribute("name")) != "toolbar") continue;
        for (const TiXmlElement* b = bar->FirstChildElement(); b; b = b->NextSiblingElement()) {
            if (!b->Attribute("name") || std::string(b->Attribute("name")) != "shop") continue;
            for (const TiXmlElement* p = b->FirstChildElement(); p; p = p->NextSiblingElement())
                if (p->Attribute("name") && std::string(p->Attribute("name")) == "plate")
                    return {at(bar, "x") + at(b, "x") + at(p, "x"), at(bar, "y") + at(b, "y") + at(p, "y"), at(p, "width"),
                            at(p, "height")};
        }
    }
    return {};
}

// What is wrong with the Bank button's plate in the shot; empty when the bolt and the figure
// both show inside the plate's rim without overlapping.
inline std::vector<std::string> bankPlateFaults(const Screenshot& shot, const ofRectangle& plate) {
    constexpr int kRim = 5;  // the plate picture's brown border, less a pixel of its edge's blend
    const ofColor ink{0x40, 0x20, 0x10};
    // The bolt's gold and its amber rim: warm, strongly red over blue, unlike the cream plate, its
    // brown border and the figure's dark ink.
    const auto bolt = [](const ofColor& c) { return c.r > 130 && c.b < 100 && c.g > 50 && c.r - c.b > 100; };
    const int x0 = static_cast<int>(plate.x), y0 = static_cast<int>(plate.y);
    const int x1 = static_cast<int>(plate.x + plate.width), y1 = static_cast<int>(plate.y + plate.height);
    int boltRight = -1, inkLeft = 1 << 20, boltInside = 0, inkInside = 0;
    std::vector<std::string> faults;
    // The plate and a margin around it, short of the button's dark edge.
    for (int y = y0 - 4; y < y1 + 4; ++y)
        for (int x = x0 - 6; x < x1 + 3; ++x) {
            const bool inside = x >= x0 + kRim && x < x1 - kRim && y >= y0 + kRim && y < y1 - kRim;
            if (bolt(shot.at(x, y))) {
                if (!inside) faults.push_back("the bolt at " + std::to_string(x) + "," + std::to_string(y) + " is off the plate");
                ++boltInside;
                boltRight = std::max(boltRight, x);
            } else if (shot.near(x, y, ink, 30)) {
                if (!inside) faults.push_back("the figure at " + std::to_string(x) + "," + std::to_string(y) + " is off the plate");
                ++inkInside;
                inkLeft = std::min(inkLeft, x);
            }
            if (faults.size() > 4) return faults;
        }
    if (boltInside < 20) faults.push_back("no bolt on the plate");
    if (inkInside < 30) faults.push_back("no figure on the plate");
    if (boltRight >= inkLeft)
        faults.push_back("the bolt reaches " + std::to_string(boltRight) + ", the figure starts at " + std::to_string(inkLeft));
    return faults;
}

}  // namespace zs::test
