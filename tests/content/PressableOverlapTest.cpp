// No two widgets that take a press overlap on a shipped screen, in either aspect: where two
// overlap, the one on top takes every press and the other can never be pressed. Pairs that are
// never shown together (one state's button or the other's) are listed with the reason.

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cstdlib>
#include <filesystem>
#include <list>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "PngSize.h"

namespace fs = std::filesystem;

namespace {

fs::path dataDir() {
    const char* dir = std::getenv("ZS_SOURCE_DIR");
    return (dir ? fs::path(dir) : fs::current_path()) / "data";
}

const std::set<std::string> kPressable = {"Button",      "CheckButton",         "ChestButton",
                                          "EpisodeButton", "PromoButtonSelector", "ShopToolbarButton"};

// Containers that place their children themselves (scrolled rows, a gallery, sliding teasers):
// the positions in the file are not where the children are shown.
const std::set<std::string> kPlacedByCode = {"ScrollView", "MainMenuGallery", "PromoButtonSelector"};

// Two widgets never shown at once, as paths "parent/name" (a regex each, matched at the path's end;
// a group of the first may be named in the second).
struct Alternatives {
    const char* first;
    const char* second;
    const char* why;
};

const Alternatives kAlternatives[] = {
    {"toolbar/pause", "toolbar/back", "the menu on the groups grid, the way back in an open group"},
    {"toolbar/hint", "toolbar/next_episode", "the hints until the episode is done, then the next one"},
    {"[^/]+/use", "[^/]+/use_d", "a hint's use button, or its greyed form when none is left"},
    {"undo_widget/undo", "undo_widget/undo_d", "the undo, or its greyed form"},
    {"[^/]+/(\\w+)_on", "[^/]+/\\1_off", "a switch shows its on or its off button"},
    {"tile_(\\w+)/play_\\1", "tile_\\1/locked_\\1", "a quest is playable or locked"},
    {"(main_game_\\w+)/play", "\\1/locked", "an episode's tile plays it, or says what opens it while locked"},
    {"panel_(\\w+)/play_\\1", "panel_\\1/locked_\\1", "a mini-game is playable or locked"},
    {"[^/]+/spin(_free|_disabled)?", "[^/]+/spin(_free|_disabled)?", "one spin button by the wheel's state"},
    {"share_widget/twitter_button", "share_widget/winshare_button", "the one share the device supports"},
    {"platforms_1col/.+", "platforms_2col/.+", "one column of games or two, by their number"},
    // By design: the small reset in a tile's corner lies on the tile's play button and is on top.
    {"tile_puzzle_(\\d+)/play", "tile_puzzle_\\1/reset_puzzle_\\1", "a tile's corner reset"},
};

bool alternatives(const std::string& a, const std::string& b) {
    for (const Alternatives& alt : kAlternatives) {
        const std::regex pair("(?:.*/)?" + std::string(alt.first) + "\\|(?:.*/)?" + alt.second);
        if (std::regex_match(a + "|" + b, pair) || std::regex_match(b + "|" + a, pair)) return true;
    }
    return false;
}

struct Pressable {
    std::string path;   // the screen's name, then the names down to the widget, "/"-joined
    double x, y, w, h;  // design units
    // The pages of pane controllers it lies in: (controller, page), outermost first.
    std::vector<std::pair<const TiXmlElement*, const TiXmlElement*>> pages;
    std::string dialog;  // a dialog is a screen of its own
};

class ScreenWalk {
public:
    ScreenWalk(std::string aspect, fs::path folder) : m_aspect(std::move(aspect)), m_folder(std::move(folder)) {}

    void walk(const TiXmlElement* parent, double ox, double oy, const std::string& path, Pressable context) {
        for (const TiXmlElement* e = parent->FirstChildElement(); e; e = e->NextSiblingElement()) {
            const std::string tag = e->Value();
            double x = 0, y = 0;
            e->QueryDoubleAttribute("x", &x);
            e->QueryDoubleAttribute("y", &y);
            const char* name = e->Attribute("name");
            const std::string here = path + "/" + (name ? name : "?");
            Pressable inner = context;
            if (tag == "Dialog") inner.dialog = here;
            if (parent->ValueStr() == "PaneController") inner.pages.emplace_back(parent, e);
            if (kPressable.count(tag)) add(e, ox + x, oy + y, here, inner);
            if (kPlacedByCode.count(tag)) continue;
            if (const char* xml = e->Attribute("xml"); xml && tag == "Widget") {
                TiXmlDocument part;
                if (part.LoadFile((m_folder / xml).string().c_str()) && part.RootElement()) {
                    m_parts.push_back(std::move(part));
                    walk(m_parts.back().RootElement(), ox + x, oy + y, here, inner);
                }
            }
            walk(e, ox + x, oy + y, here, inner);
        }
    }

    std::vector<Pressable> found;

private:
    void add(const TiXmlElement* e, double x, double y, const std::string& path, Pressable p) {
        double w = 0, h = 0;
        e->QueryDoubleAttribute("width", &w);
        e->QueryDoubleAttribute("height", &h);
        unsigned pw = 0, ph = 0;
        const char* image = e->Attribute("image");
        if ((w <= 0 || h <= 0) && image && zs::test::pngSize(dataDir() / "resolution" / m_aspect / (image + (image[0] == '/')), pw, ph)) {
            if (w <= 0) w = pw;
            if (h <= 0) h = ph;
        }
        if (w <= 0 || h <= 0) return;  // its picture comes from the code, with its size
        p.path = path;
        p.x = x, p.y = y, p.w = w, p.h = h;
        found.push_back(std::move(p));
    }

    std::string m_aspect;
    fs::path m_folder;
    std::list<TiXmlDocument> m_parts;
};

bool onDifferentPages(const Pressable& a, const Pressable& b) {
    for (const auto& [controller, page] : a.pages)
        for (const auto& [otherController, otherPage] : b.pages)
            if (controller == otherController && page != otherPage) return true;
    return false;
}

bool overlap(const Pressable& a, const Pressable& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

bool nested(const Pressable& a, const Pressable& b) {
    return b.path.rfind(a.path + "/", 0) == 0 || a.path.rfind(b.path + "/", 0) == 0;
}

TEST(PressableOverlap, NoTwoPressableWidgetsOfAShippedScreenOverlap) {
    for (const char* aspect : {"1366x768", "1024x768"}) {
        SCOPED_TRACE(aspect);
        const fs::path folder = dataDir() / "aspect" / aspect;
        TiXmlDocument index;
        ASSERT_TRUE(index.LoadFile((folder / "layouts.xml").string().c_str())) << folder;
        int screens = 0, pressables = 0;
        for (const TiXmlElement* entry = index.RootElement()->FirstChildElement("Layout"); entry;
             entry = entry->NextSiblingElement("Layout")) {
            const fs::path file = folder / entry->Attribute("xml");
            TiXmlDocument layout;
            ASSERT_TRUE(layout.LoadFile(file.string().c_str())) << file;
            ScreenWalk screen(aspect, file.parent_path());
            screen.walk(layout.RootElement(), 0, 0, entry->Attribute("name"), {});
            ++screens;
            pressables += static_cast<int>(screen.found.size());
            const auto& all = screen.found;
            for (size_t i = 0; i < all.size(); ++i)
                for (size_t j = i + 1; j < all.size(); ++j) {
                    const Pressable &a = all[i], &b = all[j];
                    if (a.dialog != b.dialog || !overlap(a, b) || nested(a, b) || onDifferentPages(a, b) ||
                        alternatives(a.path, b.path))
                        continue;
                    ADD_FAILURE() << entry->Attribute("name") << ": " << a.path << " (" << a.x << "," << a.y << " "
                                  << a.w << "x" << a.h << ") and " << b.path << " (" << b.x << "," << b.y << " "
                                  << b.w << "x" << b.h << ") overlap";
                }
        }
        // The walk reached the screens and their buttons.
        EXPECT_GE(screens, 30);
        EXPECT_GT(pressables, 150);
    }
}

}  // namespace
