// The menus' shipped layouts in both aspect folders: each screen of the index has the parts its
// class looks for, and every picture a layout names exists in each resolution folder of the aspect.

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <memory>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "render/ScreenScaler.h"
#include "support/ShippedTexts.h"

namespace {

// Reads the shipped XML data straight from the source tree with TinyXML and checks that the parts
// agree: layouts against the index, pictures, texts, fonts and the game list. No menu is built;
// the layouts are examined as plain element trees. A test loads a document for one or both aspect
// folders, flattens it or walks it, and then counts or compares names, attributes and sizes. The
// element pointers it gathers point into the TiXmlDocument, so the document has to live as long as
// they are used. The tests leave nothing for one another and can run in any order.
std::string sourceDir() {
    const char* dir = std::getenv("ZS_SOURCE_DIR");
    // Without the variable the paths become "./data/...", so the tests then have to be started
    // from the source root.
    return dir ? dir : ".";
}

// Opening the file for reading is the whole check: the picture is not decoded, so an empty file
// also counts as existing.
bool exists(const std::string& path) { return std::ifstream(path).good(); }

// name="..." of every element, and the "image" and "pressed" pictures.
void collect(const TiXmlElement* e, std::set<std::string>& names, std::set<std::string>& pictures) {
    // A null element ends both the loop and the recursion, so a childless element needs no test of
    // its own. Called with a root, this covers the root and everything below it.
    for (; e; e = e->NextSiblingElement()) {
        // Attribute gives null for a missing attribute, and a std::string cannot be made from
        // null, so each value is tested before it goes into a set.
        if (const char* n = e->Attribute("name")) names.insert(n);
        // One leading slash is dropped, so "/a/b.png" and "a/b.png" become a single entry, and the
        // path built from it later has no double slash.
        for (const char* attribute : {"image", "pressed"})
            if (const char* p = e->Attribute(attribute)) pictures.insert(p[0] == '/' ? p + 1 : p);
        // Both sets are passed down by reference, so names from all depths end up together: a part
        // is found however deeply the layout nests it.
        collect(e->FirstChildElement(), names, pictures);
    }
}

// One row of expectations for a layout of the index. The strings are literals, so the bare
// pointers stay valid for the whole run.
struct Screen {
    const char* layout;
    const char* className;                 // in the landscape index / the portrait index
    const char* portraitClass;
    // Names matched letter for letter against the "name" attributes of the layout. Only presence
    // is checked, not the element's type or its place in the tree.
    std::vector<const char*> parts;        // both forms
    // Demanded on top of the common parts in the landscape form alone; a part listed here may be
    // missing from the portrait layout without a failure.
    std::vector<const char*> landscapeParts;
    std::vector<const char*> portraitParts;
};

// PlayMenu is the one row whose class differs between the forms. For the quests, puzzles,
// mini-games and episode tree menus "back" is demanded only in portrait. A screen missing from
// this table is not checked by the test below, so a new menu needs a row here.
const Screen kScreens[] = {
    {"MainMenu", "LayoutMainMenu", "LayoutMainMenu", {"gallery", "pages", "play", "quests", "puzzles", "minigames", "achievements", "shop", "collapse", "exit"}, {}, {}},
    {"PlayMenu", "PlayMenuLandscape", "PlayMenu", {"back"},
     {"button_pages", "item_MainGameMenu", "item_QuestsMenu", "item_PuzzlesMenu", "item_MiniGamesMenu", "right"},
     {"content_widget", "widget_main_game", "main_game", "widget_quests", "quests"}},
    {"QuestsMenu", "QuestsMenu", "QuestsMenu", {"play_quest_1", "reset_quest_1", "play_quest_3", "show_reset", "reset_anim"}, {}, {"back"}},
    {"PuzzlesMenu", "PuzzlesMenu", "PuzzlesMenu", {"puzzles", "ready", "play", "reset_puzzle_1", "show_reset", "reset_anim"}, {}, {"back"}},
    {"MiniGamesMenu", "MiniGamesMenu", "MiniGamesMenu",
     {"mt_score_value", "play_vuvurized", "locked_vuvurized", "bej_score_value", "play_zozeride", "locked_zozeride",
      "reset_vuvurized", "reset_zozeride"},
     {},
     {"back"}},
    {"MainGameMenu", "TreeMainGame", "TreeMainGame",
     {"main_game_1", "main_game_2", "play", "statsElements", "locked", "unloced_reset", "anim_click_me",
      "slide_main_game_1", "slide_main_game_2", "handle", "goal", "show_reset", "reset_anim"},
     {},
     {"back"}},
    {"ArtifactsMenu", "ArtifactsMenu", "ArtifactsMenu", {"back", "artifacts", "art0", "art7", "artifact", "lock", "name"},
     {"group_left", "group_right", "left", "right"},
     {}},
    {"VuvurIzed", "Layout", "Layout",
     {"back", "board", "slot_0", "slot_1", "slot_2", "swap", "bonus_slot", "opened", "score", "MT_TUT_01", "MT_TUT_02", "MT_TUT_03"},
     {},
     {}},
    {"Zozeride", "Layout", "Layout", {"back"}, {}, {}},
};

TEST(ShippedMenus, EveryMenuOfBothFormsHasItsPartsAndItsPictures) {
    // Each form has two picture folders, the second at half the size of the first: 1366x768 with
    // 683x384, and 1024x768 with 512x384. A picture has to be in both.
    const struct {
        const char* aspect;
        bool landscape;
        std::vector<const char*> resolutions;
    } forms[] = {{"1366x768", true, {"1366x768", "683x384"}}, {"1024x768", false, {"1024x768", "512x384"}}};
    for (const auto& form : forms) {
        SCOPED_TRACE(form.aspect);
        const std::string folder = sourceDir() + "/data/aspect/" + form.aspect + "/";
        TiXmlDocument index;
        // An assertion rather than an expectation, because the next lines use the root element,
        // which a failed load may leave null.
        ASSERT_TRUE(index.LoadFile((folder + "layouts.xml").c_str())) << folder;
        std::map<std::string, std::pair<std::string, std::string>> entries;  // name -> class, file
        // The entries are expected to carry name, class and xml, since each value is turned into a
        // string directly. If a name occurs twice, emplace keeps the first entry.
        for (const TiXmlElement* e = index.RootElement()->FirstChildElement("Layout"); e; e = e->NextSiblingElement("Layout"))
            entries.emplace(e->Attribute("name"), std::make_pair(e->Attribute("class"), e->Attribute("xml")));
        for (const Screen& screen : kScreens) {
            SCOPED_TRACE(screen.layout);
            auto entry = entries.find(screen.layout);
            // The entry is read on the next line, so a screen missing from the index has to end
            // the test here. The screens after it are then not examined in that run.
            ASSERT_NE(entry, entries.end());
            EXPECT_EQ(entry->second.first, form.landscape ? screen.className : screen.portraitClass);
            TiXmlDocument layout;
            // The index gives the file relative to the aspect's folder, so both forms can use the
            // same relative path for different layouts.
            ASSERT_TRUE(layout.LoadFile((folder + entry->second.second).c_str())) << layout.ErrorDesc();
            std::set<std::string> names, pictures;
            collect(layout.RootElement(), names, pictures);
            // A copy, as the table is constant and the form's own parts are appended to it. For
            // PlayMenu in landscape this gives "back" and then the six landscape names.
            std::vector<const char*> parts = screen.parts;
            const auto& more = form.landscape ? screen.landscapeParts : screen.portraitParts;
            parts.insert(parts.end(), more.begin(), more.end());
            // Expectations do not stop the loop, so one run lists all the missing parts of a
            // layout together.
            for (const char* part : parts) EXPECT_TRUE(names.count(part)) << part;
            // The set has already merged repeated uses, so each picture is looked up once per
            // resolution folder and a missing one is reported once for each folder that lacks it.
            for (const std::string& picture : pictures)
                for (const char* resolution : form.resolutions)
                    EXPECT_TRUE(exists(sourceDir() + "/data/resolution/" + resolution + "/" + picture))
                        << picture << " in " << resolution;
        }
    }
}

// Checks two things: that menus.xml has the same keys in both languages, and that the text keys
// named by the listed layouts can be found in each language.
TEST(ShippedMenus, EveryTextKeyOfTheMenusIsInBothLanguages) {
    // Index 0 is EN and 1 is RU, as in the array below. The first pair gathers the keys of all six
    // files, the second only those of menus.xml.
    std::set<std::string> keys[2], menuKeys[2];
    const char* languages[] = {"EN", "RU"};
    for (int l = 0; l < 2; ++l) {
        for (const char* file : {"interface.xml", "menus.xml", "artifacts.xml", "minigames.xml", "puzzles.xml", "universe.xml"}) {
            TiXmlDocument doc;
            ASSERT_TRUE(doc.LoadFile((sourceDir() + "/data/localization/" + languages[l] + "/" + file).c_str()));
            for (const TiXmlElement* s = doc.RootElement()->FirstChildElement("String"); s; s = s->NextSiblingElement("String")) {
                keys[l].insert(s->Attribute("name"));
                // The name is made a std::string so that the characters are compared and not the
                // addresses of two literals.
                if (std::string(file) == "menus.xml") menuKeys[l].insert(s->Attribute("name"));
            }
        }
    }
    // Comparing whole sets catches a key missing on either side. The other five files are not
    // compared with each other; their keys matter here only when a layout uses them.
    EXPECT_EQ(menuKeys[0], menuKeys[1]);
    for (const char* aspect : {"1366x768", "1024x768"}) {
        const std::string folder = sourceDir() + "/data/aspect/" + aspect + "/";
        for (const char* file : {"menus/main_menu.xml", "menus/play_menu.xml", "menus/quests_menu.xml",
                                 "menus/puzzles_menu.xml", "menus/minigames_menu.xml", "menus/episode_tree.xml", "artifacts/artifacts_menu.xml",
                                 "artifacts/artifacts.xml", "artifacts/artifacts_desc.xml",
                                 "minigames/vuvurized.xml", "minigames/zozeride.xml"}) {
            TiXmlDocument layout;
            ASSERT_TRUE(layout.LoadFile((folder + file).c_str())) << folder << file;
            // A depth-first walk with a stack of its own in place of recursion. Only non-null
            // elements are pushed, starting with the root, and the order of the visits does not
            // affect the result.
            std::vector<const TiXmlElement*> stack{layout.RootElement()};
            while (!stack.empty()) {
                const TiXmlElement* e = stack.back();
                stack.pop_back();
                const char* text = e->Attribute("text");
                // An element without a text, or with the text "0", names no key and is passed
                // over; looking "0" up would report it as a missing translation.
                if (text && std::string(text) != "0") {
                    // A key may come from any of the six files read above; which one holds it is
                    // not checked, only that each language has it.
                    for (const auto& language : keys) EXPECT_TRUE(language.count(text)) << text << " in " << aspect << "/" << file;
                }
                for (const TiXmlElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement()) stack.push_back(c);
            }
        }
    }
}

// The games of the shipped list's main package, in package order (the "next" chain from the
// package marked main).
std::vector<std::string> mainPackage() {
    TiXmlDocument list;
    // An unreadable list gives an empty result, which the callers turn into a failure by asking
    // for at least two games.
    if (!list.LoadFile((sourceDir() + "/data/zibble_sky.xml").c_str())) return {};
    std::map<std::string, std::string> next;
    std::string first;
    for (const TiXmlElement* p = list.RootElement()->FirstChildElement("Package"); p; p = p->NextSiblingElement("Package")) {
        // Each package gets an entry, with an empty string when it has no "next". That empty
        // string is what ends the chain below.
        next[p->Attribute("name")] = p->Attribute("next") ? p->Attribute("next") : "";
        // If more than one package is marked main, the last one in the file becomes the start. If
        // none is, the start stays empty and so does the result.
        if (p->Attribute("main") && std::string(p->Attribute("main")) == "1") first = p->Attribute("name");
    }
    std::vector<std::string> out;
    // With a leading to b and b to nothing, the result is a, b. The size limit ends a chain that
    // loops: three packages give at most three steps. A "next" that names no package is still
    // added, and looking it up then creates an empty entry that stops the walk.
    for (std::string g = first; !g.empty() && out.size() < next.size(); g = next[g]) out.push_back(g);
    return out;
}

// Lists the elements in document order, a parent before its children, and appends to what the
// vector already holds. It also takes the siblings after the element it is given, so passing an
// element's first child yields exactly what lies inside that element.
void collectElements(const TiXmlElement* e, std::vector<const TiXmlElement*>& out) {
    for (; e; e = e->NextSiblingElement()) {
        out.push_back(e);
        collectElements(e->FirstChildElement(), out);
    }
}

// Flattens the tree's layout once per form and counts, for each main episode, the four elements
// that belong to it. Adding an episode to the main chain therefore demands a tile, a play command,
// a slide and a victim in both layouts.
TEST(ShippedMenus, TheTreeOfBothFormsHasATileAndASlideForEveryMainEpisode) {
    const std::vector<std::string> games = mainPackage();
    ASSERT_GE(games.size(), 2u);
    for (const char* aspect : {"1366x768", "1024x768"}) {
        SCOPED_TRACE(aspect);
        // The wide form shows the tree as a page of the play menu, which passes the page's commands on.
        const std::string pageHandler = std::string(aspect) == "1366x768" ? "cur_sublayout" : "cur_layout";
        TiXmlDocument layout;
        ASSERT_TRUE(layout.LoadFile((sourceDir() + "/data/aspect/" + aspect + "/menus/episode_tree.xml").c_str()));
        std::vector<const TiXmlElement*> all;
        collectElements(layout.RootElement(), all);
        // Turns a missing attribute into an empty string, so the comparisons below need no null
        // checks. An empty string cannot equal a game's name, as the chain holds no empty names.
        auto attr = [](const TiXmlElement* e, const char* name) {
            return std::string(e->Attribute(name) ? e->Attribute(name) : "");
        };
        for (const std::string& game : games) {
            SCOPED_TRACE(game);
            int tiles = 0, plays = 0, slides = 0, victims = 0;
            for (const TiXmlElement* e : all) {
                const std::string tag = e->Value();
                if (tag == "EpisodeButton" && attr(e, "name") == game) {
                    ++tiles;
                    // Only the tile's own contents are searched. A search through the whole layout
                    // would also accept a play command placed in another episode's tile.
                    std::vector<const TiXmlElement*> inside;
                    collectElements(e->FirstChildElement(), inside);
                    // All four have to hold for one element: the tag, the command, this episode as
                    // parameter and the form's handler. A click that plays the right episode
                    // through the other form's handler is not counted.
                    for (const TiXmlElement* c : inside)
                        if (std::string(c->Value()) == "Click" && attr(c, "cmd") == "play_episode" &&
                            attr(c, "param") == game && attr(c, "handler") == pageHandler)
                            ++plays;
                }
                // For main_game_1 this is a DragResetWidget with reset "main_game_1" and name
                // "slide_main_game_1". The two attributes are compared separately, so a slide
                // named for one episode that resets another is not counted.
                if (tag == "DragResetWidget" && attr(e, "reset") == game && attr(e, "name") == "slide_" + game) ++slides;
                // The victim carries the slide's name and the episode it belongs to, which joins
                // the animator's list to the widget counted above.
                if (tag == "Victim" && attr(e, "name") == "slide_" + game && attr(e, "name_episode") == game) ++victims;
            }
            // Exactly one of each: a duplicate left by copying a tile fails just as a missing one
            // does.
            EXPECT_EQ(tiles, 1);
            EXPECT_EQ(plays, 1) << "the tile plays its episode through the tree";
            EXPECT_EQ(slides, 1);
            EXPECT_EQ(victims, 1) << "the start-over button brings the slide in";
        }
    }
}

// A tile the player taps while its episode is locked answers with a box saying what opens it,
// in both languages; the first episode never locks.
TEST(ShippedMenus, ATappedLockedEpisodeSaysWhatOpensIt) {
    const std::vector<std::string> games = mainPackage();
    // The loop starts at the second game, so with fewer than two it would check nothing and pass;
    // this also catches an unreadable list.
    ASSERT_GE(games.size(), 2u);
    for (const char* aspect : {"1366x768", "1024x768"}) {
        SCOPED_TRACE(aspect);
        TiXmlDocument layout;
        ASSERT_TRUE(layout.LoadFile((sourceDir() + "/data/aspect/" + aspect + "/menus/episode_tree.xml").c_str()));
        std::vector<const TiXmlElement*> all;
        collectElements(layout.RootElement(), all);
        for (std::size_t at = 1; at < games.size(); ++at) {
            SCOPED_TRACE(games[at]);
            // Stays empty unless a message box with a parameter is found, so a missing overlay, a
            // missing click and another command all end in the same failure below.
            std::string text;
            for (const TiXmlElement* e : all) {
                // The right side is a std::string, so this compares characters and not pointers.
                // The tile is expected to have a name.
                if (std::string(e->Value()) != "EpisodeButton" || e->Attribute("name") != games[at]) continue;
                // Only direct children of the tile are examined; an overlay nested deeper would
                // not be found.
                for (const TiXmlElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement()) {
                    if (!c->Attribute("name") || std::string(c->Attribute("name")) != "locked") continue;
                    EXPECT_STREQ(c->Value(), "Button") << "the locked overlay takes the tap";
                    // The overlay's first Click decides; a message box in a later one would not be
                    // seen.
                    const TiXmlElement* click = c->FirstChildElement("Click");
                    if (click && click->Attribute("cmd") && std::string(click->Attribute("cmd")) == "msg_box")
                        text = click->Attribute("param") ? click->Attribute("param") : "";
                }
            }
            // Checked before the lookup, so that a tile without a box is reported as such and not
            // as an empty key missing from the texts.
            ASSERT_FALSE(text.empty()) << "no box says what opens the episode";
            for (const char* language : {"EN", "RU"})
                EXPECT_EQ(zs::test::shippedStrings(language, "menus.xml").count(text), 1u) << language << " " << text;
        }
    }
}

TEST(ShippedMenus, EveryResetAnimatorVictimIsAWidgetOfItsLayoutAndNamesAShippedGame) {
    TiXmlDocument list;
    ASSERT_TRUE(list.LoadFile((sourceDir() + "/data/zibble_sky.xml").c_str()));
    std::set<std::string> games;
    for (const TiXmlElement* p = list.RootElement()->FirstChildElement("Package"); p; p = p->NextSiblingElement("Package"))
        games.insert(p->Attribute("name"));
    for (const char* aspect : {"1366x768", "1024x768"}) {
        for (const char* file : {"menus/episode_tree.xml", "menus/quests_menu.xml", "menus/puzzles_menu.xml"}) {
            SCOPED_TRACE(std::string(aspect) + "/" + file);
            TiXmlDocument layout;
            ASSERT_TRUE(layout.LoadFile((sourceDir() + "/data/aspect/" + aspect + "/" + file).c_str()));
            std::vector<const TiXmlElement*> all;
            collectElements(layout.RootElement(), all);
            // Victims are left out because each carries the name of the widget it refers to. With
            // them in the set a victim would find its own name, and the check below could not
            // fail.
            std::set<std::string> names;
            for (const TiXmlElement* e : all)
                if (e->Attribute("name") && std::string(e->Value()) != "Victim") names.insert(e->Attribute("name"));
            int victims = 0, animators = 0, togglers = 0;
            for (const TiXmlElement* e : all) {
                const std::string tag = e->Value();
                // This counts animators under the handler "reset". The mini-games menu uses
                // another handler, so it is not in the file list above and has a test of its own.
                if (tag == "ResetBtnAnim" && e->Attribute("handler") && std::string(e->Attribute("handler")) == "reset") ++animators;
                if (tag == "Click" && e->Attribute("cmd") && std::string(e->Attribute("cmd")) == "show_reset") ++togglers;
                if (tag != "Victim") continue;
                ++victims;
                // A victim needs two matches: its name among the layout's widgets and its episode
                // in the game list. A renamed widget or package breaks one of them.
                EXPECT_TRUE(names.count(e->Attribute("name"))) << e->Attribute("name");
                EXPECT_TRUE(games.count(e->Attribute("name_episode"))) << e->Attribute("name_episode");
            }
            EXPECT_EQ(animators, 1) << "one animator under the handler the menus' \"show_reset\" reaches";
            EXPECT_EQ(togglers, 1) << "a button that sends it";
            // Without this a layout whose animator has lost all its victims would pass, since the
            // checks inside the loop would never run.
            EXPECT_GT(victims, 0);
        }
    }
}

}  // namespace

namespace {

// Every element of the aspect's mini-games menu, read into `layout`, which keeps them.
::testing::AssertionResult miniGamesMenu(const char* aspect, TiXmlDocument& layout, std::vector<const TiXmlElement*>& all) {
    const std::string path = sourceDir() + "/data/aspect/" + aspect + "/menus/minigames_menu.xml";
    // The result goes back to the caller, whose ASSERT_TRUE stops the test and prints the path; an
    // ASSERT here could not be used, as it needs a function returning void.
    if (!layout.LoadFile(path.c_str())) return ::testing::AssertionFailure() << "cannot read " << path;
    collectElements(layout.RootElement(), all);
    return ::testing::AssertionSuccess();
}

// The mini-games menu hides its start-over buttons through "reset_anim" once a box closes: the
// layout must hold that animator, over buttons of its own, and a button that brings them in.
TEST(ShippedMenus, TheMiniGamesMenuHoldsTheAnimatorItsBoxesHideAndAButtonThatShowsIt) {
    TiXmlDocument list;
    ASSERT_TRUE(list.LoadFile((sourceDir() + "/data/zibble_sky.xml").c_str()));
    std::set<std::string> games;
    for (const TiXmlElement* p = list.RootElement()->FirstChildElement("Package"); p; p = p->NextSiblingElement("Package"))
        games.insert(p->Attribute("name"));
    for (const char* aspect : {"1366x768", "1024x768"}) {
        SCOPED_TRACE(aspect);
        TiXmlDocument layout;
        std::vector<const TiXmlElement*> all;
        ASSERT_TRUE(miniGamesMenu(aspect, layout, all));
        std::set<std::string> names;
        for (const TiXmlElement* e : all)
            if (e->Attribute("name") && std::string(e->Value()) != "Victim") names.insert(e->Attribute("name"));
        // Tests for the attribute first, so elements without it simply do not match.
        const auto is = [](const TiXmlElement* e, const char* attribute, const char* value) {
            return e->Attribute(attribute) && std::string(e->Attribute(attribute)) == value;
        };
        int animators = 0, togglers = 0;
        std::set<std::string> victims;
        for (const TiXmlElement* e : all) {
            const std::string tag = e->Value();
            // The handler is "reset_anim" itself, and the button counted below sends "toggle"
            // straight to it. The other menus use the handler "reset" and the command
            // "show_reset".
            if (tag == "ResetBtnAnim" && is(e, "handler", "reset_anim")) {
                ++animators;
                // Only the victims directly under this animator are taken, so one placed elsewhere
                // in the layout is missed by the comparison at the end.
                for (const TiXmlElement* v = e->FirstChildElement("Victim"); v; v = v->NextSiblingElement("Victim")) {
                    EXPECT_TRUE(names.count(v->Attribute("name"))) << v->Attribute("name");
                    EXPECT_TRUE(games.count(v->Attribute("name_episode"))) << v->Attribute("name_episode");
                    victims.insert(v->Attribute("name"));
                }
            }
            if (tag == "Click" && is(e, "cmd", "toggle") && is(e, "handler", "reset_anim")) ++togglers;
        }
        EXPECT_EQ(animators, 1);
        EXPECT_EQ(togglers, 1);
        // Equality of the sets fails for a missing victim and for an extra one, so a new mini-game
        // with a start-over button has to be added here too.
        EXPECT_EQ(victims, (std::set<std::string>{"reset_vuvurized", "reset_zozeride"}));
    }
}

// A mini-game the game list can leave locked (its "unlocked_if" fails with a store, or in the
// free-to-play edition) can still be opened in play: its episode sells it for mana in both
// editions, with a message in both languages, and each form's menu shows a "locked_<game>" button
// that asks for the offer, where a lock that did nothing once stood.
TEST(ShippedMenus, EveryMiniGameThatMayBeLockedIsOfferedForManaFromItsLock) {
    TiXmlDocument list;
    ASSERT_TRUE(list.LoadFile((sourceDir() + "/data/zibble_sky.xml").c_str()));
    std::set<std::string> lockable;
    for (const TiXmlElement* p = list.RootElement()->FirstChildElement("Package"); p; p = p->NextSiblingElement("Package")) {
        // An episode file that cannot be opened gives an empty text and is passed over like a
        // package of another type. The comparison with the expected games after the loop then
        // shows the gap.
        std::ifstream in(sourceDir() + "/data/" + p->Attribute("file"));
        std::stringstream text;
        text << in.rdbuf();
        // The episode is searched as raw text and not parsed, so the tag has to be written exactly
        // so, without spaces. A mini-game without an "unlocked_if" condition is not counted as
        // lockable.
        if (text.str().find("<GameType>minigame</GameType>") == std::string::npos || !p->Attribute("unlocked_if")) continue;
        const std::string game = p->Attribute("name");
        lockable.insert(game);
        SCOPED_TRACE(game);
        const std::size_t params = text.str().find("key=\"unlock_params\"");
        ASSERT_NE(params, std::string::npos) << "the episode sells the game";
        // Cuts the text from the property's key to its closing tag, so that the searches below
        // cannot match something in another property of the episode.
        const std::string json = text.str().substr(params, text.str().find("</Property>", params) - params);
        // Also a plain text match: one space after the colon is part of what is searched for, so
        // the JSON has to keep that spacing.
        EXPECT_NE(json.find("\"game\": \"" + game + "\""), std::string::npos) << json;
        EXPECT_NE(json.find("\"paid\""), std::string::npos) << json;
        EXPECT_NE(json.find("\"f2p\""), std::string::npos) << json;
        for (const char* language : {"EN", "RU"})
            for (const char* member : {"unlockMsg", "unlock_gamename"}) {
                const std::size_t at = json.find(std::string("\"") + member + "\": \"");
                ASSERT_NE(at, std::string::npos) << member;
                // Skips the member's name, its two quotes, the colon, the space and the value's
                // opening quote: the name's length plus 5. For "unlockMsg", 9 letters, the value
                // starts 14 characters after the match.
                const std::size_t from = at + std::string(member).size() + 5;
                // The value ends at the next quote; escaped quotes are not handled, which suits
                // text keys.
                const std::string key = json.substr(from, json.find('"', from) - from);
                bool found = false;
                // The key may be in any one of the four files, but each language has to have it in
                // at least one.
                for (const char* file : {"sellers.xml", "menus.xml", "names.xml", "interface.xml"})
                    found = found || zs::test::shippedStrings(language, file).count(key) > 0;
                EXPECT_TRUE(found) << language << ": " << key;
            }
    }
    // Pins the list down: a third lockable mini-game, or one of these two no longer found, fails
    // here and has to be considered by hand.
    EXPECT_EQ(lockable, (std::set<std::string>{"vuvurized", "zozeride"}));
    for (const char* aspect : {"1366x768", "1024x768"}) {
        SCOPED_TRACE(aspect);
        TiXmlDocument layout;
        std::vector<const TiXmlElement*> all;
        ASSERT_TRUE(miniGamesMenu(aspect, layout, all));
        std::set<std::string> offered;
        for (const TiXmlElement* e : all) {
            const std::string name = e->Attribute("name") ? e->Attribute("name") : "";
            // rfind with position 0 can match only at the start, so it works as a prefix test. An
            // element with this name that is not a Button does not count.
            if (name.rfind("locked_", 0) != 0 || std::string(e->Value()) != "Button") continue;
            const TiXmlElement* event = e->FirstChildElement("Event");
            // "locked_" has 7 characters, so "locked_vuvurized" leaves "vuvurized".
            const std::string game = name.substr(7);
            // The game is searched for with its quotes, so a longer name that merely begins or
            // ends with it does not match.
            if (event && event->Attribute("id") && std::string(event->Attribute("id")) == "quest_unlock" && event->GetText() &&
                std::string(event->GetText()).find("\"" + game + "\"") != std::string::npos)
                offered.insert(game);
        }
        // Compared as sets in both directions: a lockable game without an offer fails, and so does
        // an offer for a game that is not lockable.
        EXPECT_EQ(offered, lockable);
    }
}

}  // namespace

namespace {

// The names of the game list's quest packages the predicate takes, given the package's entry and
// its episode file's text. Empty when the game list cannot be read (the callers' checks then fail).
std::set<std::string> questPackages(const std::function<bool(const TiXmlElement&, const std::string&)>& take) {
    TiXmlDocument list;
    std::set<std::string> names;
    // An expectation, because the function returns a value and ASSERT works only in void
    // functions. The root is therefore checked separately before it is used.
    EXPECT_TRUE(list.LoadFile((sourceDir() + "/data/zibble_sky.xml").c_str()));
    if (!list.RootElement()) return names;
    for (const TiXmlElement* p = list.RootElement()->FirstChildElement("Package"); p; p = p->NextSiblingElement("Package")) {
        std::ifstream in(sourceDir() + "/data/" + p->Attribute("file"));
        std::stringstream text;
        text << in.rdbuf();
        // The type is tested first, so the predicate is called for quests only and need not check
        // the type itself.
        if (text.str().find("<GameType>quest</GameType>") != std::string::npos && take(*p, text.str()))
            names.insert(p->Attribute("name"));
    }
    return names;
}

// A quest opened for mana ("unlock_params" in its episode) is locked until bought: its tile on the
// quests menu of each form holds a "locked_<game>" button that sends "quest_unlock" for that game,
// which the menu shows instead of the play button (else the tile would start the locked quest).
TEST(ShippedMenus, EveryQuestSoldForManaHasALockedTileThatOffersIt) {
    const std::set<std::string> sold = questPackages([](const TiXmlElement&, const std::string& text) {
        return text.find("key=\"unlock_params\"") != std::string::npos;
    });
    // Guards the loops below: if the search text no longer matched the episode files, the set
    // would be empty and the test would pass without checking anything.
    EXPECT_TRUE(sold.count("quest_2") && sold.count("quest_3")) << "the second and third quests are sold";
    for (const char* aspect : {"1366x768", "1024x768"}) {
        SCOPED_TRACE(aspect);
        TiXmlDocument layout;
        ASSERT_TRUE(layout.LoadFile((sourceDir() + "/data/aspect/" + aspect + "/menus/quests_menu.xml").c_str()));
        std::vector<const TiXmlElement*> all;
        collectElements(layout.RootElement(), all);
        std::set<std::string> tiles, offered;
        for (const TiXmlElement* e : all) {
            const std::string name = e->Attribute("name") ? e->Attribute("name") : "";
            // "tile_" has 5 characters, so "tile_quest_2" leaves "quest_2", the form in which the
            // sold quests are named.
            if (name.rfind("tile_", 0) == 0) tiles.insert(name.substr(5));
            if (name.rfind("locked_", 0) != 0) continue;
            const TiXmlElement* event = e->FirstChildElement("Event");
            const std::string game = name.substr(7);
            if (event && event->Attribute("id") && std::string(event->Attribute("id")) == "quest_unlock" && event->GetText() &&
                std::string(event->GetText()).find("\"" + game + "\"") != std::string::npos)
                offered.insert(game);
        }
        for (const std::string& game : sold) {
            // A sold quest without a tile on this form's menu is passed over, as there is nothing
            // to tap; only a tile without an offer is a failure.
            if (tiles.count(game)) {
                EXPECT_TRUE(offered.count(game)) << game << "'s tile has no locked button offering it";
            }
        }
    }
}


// A quest that is not open from the start (no unlocked="1" in the game list) must look locked to a
// new player on the quests menu of each form: its tile holds a "locked_<game>" button with the
// lock, which the menu shows instead of the play button while the quest is locked; one not sold
// for mana says how the quest opens when tapped.
TEST(ShippedMenus, EveryQuestLockedAtTheStartHasATileThatLooksLockedAndSaysWhy) {
    // A missing attribute and any value other than "1" both count as locked at the start.
    const std::set<std::string> locked = questPackages([](const TiXmlElement& package, const std::string&) {
        return !(package.Attribute("unlocked") && std::string(package.Attribute("unlocked")) == "1");
    });
    EXPECT_TRUE(locked.count("quest_1")) << "the first quest opens at a quarter of the first episode";
    for (const char* aspect : {"1366x768", "1024x768"}) {
        SCOPED_TRACE(aspect);
        TiXmlDocument layout;
        ASSERT_TRUE(layout.LoadFile((sourceDir() + "/data/aspect/" + aspect + "/menus/quests_menu.xml").c_str()));
        std::vector<const TiXmlElement*> all;
        collectElements(layout.RootElement(), all);
        for (const std::string& game : locked) {
            // Reset for each game, so a button found for the previous quest cannot stand in for a
            // missing one.
            const TiXmlElement* button = nullptr;
            for (const TiXmlElement* e : all)
                if (e->Attribute("name") && std::string(e->Attribute("name")) == "locked_" + game) button = e;
            ASSERT_NE(button, nullptr) << game << ": no locked look";
            // An Event child is enough for the tap to count as explained, as it is for the quests
            // offered for mana. Otherwise the loop below has to find a message box.
            bool lock = false, says = button->FirstChildElement("Event") != nullptr;
            for (const TiXmlElement* c = button->FirstChildElement(); c; c = c->NextSiblingElement()) {
                // The child has to be named "lock" and also have an image; a lock without a
                // picture would not be seen by the player.
                lock = lock || (c->Attribute("name") && std::string(c->Attribute("name")) == "lock" && c->Attribute("image"));
                // A box without a parameter has no text to show and does not count. Click children
                // are expected to have a "cmd".
                says = says || (std::string(c->Value()) == "Click" && std::string(c->Attribute("cmd")) == "msg_box" &&
                                c->Attribute("param"));
            }
            EXPECT_TRUE(lock) << game << ": the lock";
            EXPECT_TRUE(says) << game << ": a tap offers it or says how it opens";
        }
    }
}

}  // namespace
// A puzzle tile's name and its note of up to two lines of their fonts stand inside the tile, above
// its 4-unit bottom border (a two-line note used to run into it and lose its descenders).
TEST(ShippedMenus, EachPuzzleTileHoldsItsNameAndATwoLineNoteAboveItsBorder) {
    for (const char* aspect : {"1366x768", "1024x768"}) {
        SCOPED_TRACE(aspect);
        TiXmlDocument fonts, menu;
        ASSERT_TRUE(fonts.LoadFile((sourceDir() + "/data/resolution/" + aspect + "/fontconfig.xml").c_str()));
        ASSERT_TRUE(menu.LoadFile((sourceDir() + "/data/aspect/" + aspect + "/menus/puzzles_menu.xml").c_str()));
        std::map<std::string, double> lineHeight;
        for (const TiXmlElement* f = fonts.RootElement()->FirstChildElement("Font"); f; f = f->NextSiblingElement("Font"))
            lineHeight[f->Attribute("name")] = std::atof(f->Attribute("line_height"));
        // The grid is taken by position, as the first Widget under the root, and its tiles are its
        // direct Widget children. Another Widget placed before the grid would be measured in its
        // stead.
        const TiXmlElement* grid = menu.RootElement()->FirstChildElement("Widget");
        ASSERT_TRUE(grid);
        int tiles = 0;
        for (const TiXmlElement* tile = grid->FirstChildElement("Widget"); tile; tile = tile->NextSiblingElement("Widget")) {
            const TiXmlElement* button = tile->FirstChildElement("Button");
            ASSERT_TRUE(button) << tile->Attribute("name");
            double tileHeight = 0, labelBottom = 0;
            tile->QueryDoubleAttribute("height", &tileHeight);
            for (const TiXmlElement* text = button->FirstChildElement("Text"); text; text = text->NextSiblingElement("Text")) {
                double y = 0, height = 0;
                text->QueryDoubleAttribute("y", &y);
                text->QueryDoubleAttribute("height", &height);
                const double line = lineHeight[text->Attribute("font")];
                const std::string name = text->Attribute("name");
                // The name's bottom is its top plus one line of its font, not its box's height.
                // The label has to come before the note in the layout, because the note's check
                // uses the value set here.
                if (name == "label") labelBottom = y + line;
                if (name != "note") continue;
                ++tiles;
                EXPECT_GE(y, labelBottom) << tile->Attribute("name") << ": below the name";
                EXPECT_GE(height, 2 * line) << tile->Attribute("name") << ": room for two lines";
                // In a tile 100 units high with lines of 20, two lines take 40 and the border 4,
                // so the note may start at 56 at the lowest.
                EXPECT_LE(y + 2 * line, tileHeight - 4) << tile->Attribute("name") << ": above the border";
            }
        }
        // Counts notes, one for each tile, so a tile that has lost its note is noticed although no
        // other check would run for it.
        EXPECT_EQ(tiles, 12);
    }
}

// The puzzles grid stands in the middle of its page, under the title that spans the page, with
// its widest row of tiles as far from either edge (the 4:3 grid once kept 22 units on the left
// and 58 on the right).
TEST(ShippedMenus, ThePuzzlesGridOfBothFormsStandsInTheMiddleOfItsPage) {
    // The wide form's page is 976 units and not 1366, so the widths are given here and cannot be
    // read off the aspect's name.
    for (const auto& [aspect, pageWidth] : {std::pair{"1366x768", 976.0}, std::pair{"1024x768", 1024.0}}) {
        SCOPED_TRACE(aspect);
        TiXmlDocument menu;
        ASSERT_TRUE(menu.LoadFile((sourceDir() + "/data/aspect/" + aspect + "/menus/puzzles_menu.xml").c_str()));
        const TiXmlElement* grid = menu.RootElement()->FirstChildElement("Widget");
        const TiXmlElement* title = menu.RootElement()->FirstChildElement("Text");
        ASSERT_TRUE(grid && title);
        // The title's x starts at -1 so that a title giving no x fails the comparison with 0 and
        // is not taken as standing at the left edge.
        double titleX = -1, titleWidth = 0, gridX = 0;
        title->QueryDoubleAttribute("x", &titleX);
        title->QueryDoubleAttribute("width", &titleWidth);
        EXPECT_EQ(titleX, 0);
        EXPECT_EQ(titleWidth, pageWidth) << "the title spans the page";
        grid->QueryDoubleAttribute("x", &gridX);
        // Start values at the opposite ends, so the first tile replaces both. With no tiles right
        // stays 0 and the assertion after the loop fails.
        double left = pageWidth, right = 0;
        for (const TiXmlElement* tile = grid->FirstChildElement("Widget"); tile; tile = tile->NextSiblingElement("Widget")) {
            double x = 0, width = 0;
            tile->QueryDoubleAttribute("x", &x);
            tile->QueryDoubleAttribute("width", &width);
            // A tile's x counts from the grid, so the grid's own x is added to get its place on
            // the page.
            left = std::min(left, gridX + x);
            right = std::max(right, gridX + x + width);
        }
        ASSERT_GT(right, left);
        // On a page of 1024 with tiles from 40 to 984 both margins are 40. A difference of up to 1
        // unit is allowed, as an odd remainder cannot be halved in whole units.
        EXPECT_NEAR(left, pageWidth - right, 1) << "left margin " << left << ", right margin " << pageWidth - right;
    }
}

// Each form's puzzles grid takes its own page's width: the 4:3 page, wider than the wide form's,
// keeps the same margins and gives the rest to its tiles, whose notes reach to the start-over
// button (the 4:3 notes were once laid out at the wide tiles' width, 80 units of the page unused).
TEST(ShippedMenus, EachFormsPuzzleTilesAndNotesTakeTheWidthOfItsOwnPage) {
    // Filled with one right margin per form in the loop and compared after it, since neither form
    // can be judged alone.
    std::map<std::string, double> margins;
    for (const auto& [aspect, pageWidth] : {std::pair{"1366x768", 976.0}, std::pair{"1024x768", 1024.0}}) {
        SCOPED_TRACE(aspect);
        TiXmlDocument menu;
        ASSERT_TRUE(menu.LoadFile((sourceDir() + "/data/aspect/" + aspect + "/menus/puzzles_menu.xml").c_str()));
        const TiXmlElement* grid = menu.RootElement()->FirstChildElement("Widget");
        ASSERT_TRUE(grid);
        double gridX = 0, right = 0;
        grid->QueryDoubleAttribute("x", &gridX);
        int tiles = 0;
        for (const TiXmlElement* tile = grid->FirstChildElement("Widget"); tile; tile = tile->NextSiblingElement("Widget")) {
            SCOPED_TRACE(tile->Attribute("name"));
            ++tiles;
            // resetX starts at -1, which no note of positive width starting at 0 or beyond can
            // reach, so a tile without a start-over button fails.
            double x = 0, width = 0, noteX = 0, noteWidth = 0, resetX = -1;
            tile->QueryDoubleAttribute("x", &x);
            tile->QueryDoubleAttribute("width", &width);
            right = std::max(right, gridX + x + width);
            // The tile's buttons may stand in any order: one gives the start-over button's x, the
            // one named "play" holds the note.
            for (const TiXmlElement* c = tile->FirstChildElement("Button"); c; c = c->NextSiblingElement("Button")) {
                const std::string name = c->Attribute("name") ? c->Attribute("name") : "";
                if (name.rfind("reset_", 0) == 0) c->QueryDoubleAttribute("x", &resetX);
                if (name != "play") continue;
                for (const TiXmlElement* t = c->FirstChildElement("Text"); t; t = t->NextSiblingElement("Text"))
                    if (t->Attribute("name") && std::string(t->Attribute("name")) == "note") {
                        t->QueryDoubleAttribute("x", &noteX);
                        t->QueryDoubleAttribute("width", &noteWidth);
                    }
            }
            EXPECT_GT(noteWidth, 0) << "a note";
            // The two are compared exactly, and the play button's own x is not added. A note at 10
            // that is 200 wide needs a start-over button at 210.
            EXPECT_EQ(noteX + noteWidth, resetX) << "the note reaches to the start-over button";
        }
        EXPECT_EQ(tiles, 12);
        margins[aspect] = pageWidth - right;
    }
    // The pages differ by 1024 - 976 = 48 units. With equal margins the 4:3 grid's right edge
    // therefore stands 48 units further right than the wide one's.
    EXPECT_EQ(margins["1024x768"], margins["1366x768"]) << "the 4:3 grid's margin against the wide one's";
}

namespace {

// A widget's rectangle in layout units. A position the layout leaves out stays 0.
struct Box {
    std::string name;
    double x = 0, y = 0, width = 0, height = 0;
};

// The widgets of the layout's first level that give a size, less the ones named.
std::vector<Box> topLevelBoxes(const TiXmlElement* root, const std::set<std::string>& skipped) {
    std::vector<Box> boxes;
    for (const TiXmlElement* e = root->FirstChildElement(); e; e = e->NextSiblingElement()) {
        Box b;
        b.name = e->Attribute("name") ? e->Attribute("name") : "";
        // The conditions run in order and stop at the first that holds. A widget without a width
        // or a height has no area to compare and is left out, even if it is shown.
        if (skipped.count(b.name) || e->QueryDoubleAttribute("width", &b.width) != TIXML_SUCCESS ||
            e->QueryDoubleAttribute("height", &b.height) != TIXML_SUCCESS)
            continue;
        e->QueryDoubleAttribute("x", &b.x);
        e->QueryDoubleAttribute("y", &b.y);
        boxes.push_back(b);
    }
    return boxes;
}

// The options of both forms stand in two columns across the screen: a part has its middle in the
// left third and one in the right third, each inside the screen, and no two parts overlap (the
// Facebook and cloud rows, shown where a login can run, included).
TEST(ShippedMenus, TheOptionsOfBothFormsUseTheWidthOfTheScreenWithoutOverlaps) {
    for (const auto& [aspect, width] : {std::pair{"1366x768", 1366.0}, std::pair{"1024x768", 1024.0}}) {
        SCOPED_TRACE(aspect);
        TiXmlDocument layout;
        ASSERT_TRUE(layout.LoadFile((sourceDir() + "/data/aspect/" + aspect + "/menus/options.xml").c_str()));
        const auto boxes = topLevelBoxes(layout.RootElement(), {"sky", "title", "greeting", "back"});
        // Makes sure that enough parts were read: with an empty list the overlap loop would have
        // nothing to compare.
        ASSERT_GE(boxes.size(), 8u);
        bool left = false, right = false;
        for (const Box& b : boxes) {
            EXPECT_GE(b.x, 0) << b.name;
            EXPECT_LE(b.x + b.width, width) << b.name;
            EXPECT_LE(b.y + b.height, 768) << b.name;
            // On the 1366 screen the left third ends at about 455 and the right one begins at
            // about 911; at 1024 the limits are about 341 and 683.
            const double centre = b.x + b.width / 2;
            left = left || centre < width / 3;
            right = right || centre > 2 * width / 3;
        }
        EXPECT_TRUE(left) << "a part in the left third";
        EXPECT_TRUE(right) << "a part in the right third";
        // A row's label lies on its row: only boxes of different rows must keep apart.
        const auto row = [](const std::string& name) {
            // Cuts at the first underscore, so "a_sound" and "b_sound" both belong to row "sound"
            // and may overlap. A name without an underscore is a row of its own.
            const std::size_t cut = name.find('_');
            return cut == std::string::npos ? name : name.substr(cut + 1);
        };
        // Starting j after i takes each pair once and keeps a box from being compared with itself.
        for (std::size_t i = 0; i < boxes.size(); ++i)
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                const Box &a = boxes[i], &b = boxes[j];
                if (row(a.name) == row(b.name)) continue;
                // Two boxes are apart if one ends before the other starts, across or down.
                // Touching edges pass: a box from 0 to 100 and one starting at 100 do not overlap.
                const bool apart = a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y || b.y + b.height <= a.y;
                EXPECT_TRUE(apart) << a.name << " and " << b.name;
            }
    }
}


// The puzzles menu's tiles in both forms and both languages: a title on one line, a note on at
// most two, so neither runs into the other or past the tile's border.
TEST(ShippedMenus, EveryPuzzleTileTitleTakesOneLineAndItsNoteAtMostTwo) {
    // The scaler is a single instance for the whole process, so a size set by another test could
    // otherwise still be in force while the texts are measured.
    ScreenScaler::resetInstance();
    for (const char* language : {"EN", "RU"}) {
        SCOPED_TRACE(language);
        const auto texts = zs::test::shippedStrings(language, "puzzles.xml");
        // The characters of all the puzzle texts in this language, handed to the font loader
        // together so that the fonts can measure each text checked below.
        std::string characters;
        for (const auto& [name, text] : texts) characters += text;
        for (const char* aspect : {"1366x768", "1024x768"}) {
            SCOPED_TRACE(aspect);
            const auto loaded = zs::test::shippedFonts(aspect, characters);
            ASSERT_FALSE(loaded.empty());
            TiXmlDocument layout;
            ASSERT_TRUE(layout.LoadFile((sourceDir() + "/data/aspect/" + aspect + "/menus/puzzles_menu.xml").c_str()));
            std::vector<const TiXmlElement*> stack{layout.RootElement()};
            int checked = 0;
            while (!stack.empty()) {
                const TiXmlElement* e = stack.back();
                stack.pop_back();
                // The children are pushed before the filters that follow, so the contents of an
                // element that is itself passed over are still visited.
                for (const TiXmlElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement()) stack.push_back(c);
                const std::string name = e->Attribute("name") ? e->Attribute("name") : "";
                if (std::string(e->Value()) != "Text" || (name != "label" && name != "note") || !e->Attribute("text")) continue;
                const auto text = texts.find(e->Attribute("text"));
                if (text == texts.end()) continue;  // the tile's buttons label from menus.xml
                // A font that was not loaded ends the test here, before the iterator is used for
                // measuring.
                const auto font = loaded.find(e->Attribute("font"));
                ASSERT_NE(font, loaded.end()) << e->Attribute("font");
                double width = 0, height = 0;
                e->Attribute("width", &width);
                e->Attribute("height", &height);
                // The text is wrapped in the element's own width with its own font, so the same
                // words can pass in one form and fail in the other. A label may give one line, a
                // note two.
                EXPECT_LE(zs::test::wrappedLines(*font->second, static_cast<float>(width), static_cast<float>(height), text->second).size(),
                          name == "label" ? 1u : 2u)
                    << text->first << ": \"" << text->second << "\" in " << width << " wide";
                ++checked;
            }
            // Counted anew for each form and language. It guards against keys that no longer match
            // puzzles.xml, which would be passed over above without a failure.
            EXPECT_GE(checked, 24) << "twelve tiles, a title and a note each";
        }
    }
}

// The number under each mini-game of the menu is its saved game's score, which falls back when a
// lost level starts over: neither its caption nor the start-over question calls it a best score.
TEST(ShippedMenus, TheMiniGamesScoreIsCalledTheSavedGamesScoreNotABest) {
    for (const char* language : {"EN", "RU"}) {
        SCOPED_TRACE(language);
        const auto texts = zs::test::shippedStrings(language, "menus.xml");
        for (const char* aspect : {"1366x768", "1024x768"}) {
            SCOPED_TRACE(aspect);
            TiXmlDocument layout;
            std::vector<const TiXmlElement*> all;
            ASSERT_TRUE(miniGamesMenu(aspect, layout, all));
            // A set, so the captions of the two mini-games count once when they share a key.
            std::set<std::string> keys;
            for (const TiXmlElement* e : all) {
                const std::string name = e->Attribute("name") ? e->Attribute("name") : "";
                if (name == "score_label" && e->Attribute("text")) keys.insert(e->Attribute("text"));
                // The question is not an attribute: its key is the text inside a Property element
                // whose key is "msg".
                if (std::string(e->Value()) == "Property" && e->Attribute("key") && std::string(e->Attribute("key")) == "msg" &&
                    e->GetText())
                    keys.insert(e->GetText());
            }
            // Two different keys are expected in all. A third message in this menu, or a caption
            // with a key of its own, changes the count and has to be looked at here.
            EXPECT_EQ(keys.size(), 2u) << "the score's caption and the start-over question";
            for (const std::string& key : keys) {
                // Checked first because at() throws for a missing key, which would hide the key's
                // name.
                ASSERT_TRUE(texts.count(key)) << key;
                std::string text = texts.at(key);
                // The cast matters because tolower is undefined for negative values, which the
                // bytes of non-English letters can be where char is signed.
                for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                // Lowering byte by byte handles the English word, but not letters of several
                // bytes. The other word is therefore listed twice, the entries differing in their
                // second byte only.
                for (const char* best : {"best", "\xD0\xBB\xD1\x83\xD1\x87\xD1\x88", "\xD0\x9B\xD1\x83\xD1\x87\xD1\x88"})
                    EXPECT_EQ(text.find(best), std::string::npos) << key << ": " << texts.at(key);
            }
        }
    }
}

}  // namespace
