// The shipped scenes in both aspect folders: every quest that opens a scene has one of its own in
// each, with at least three captioned stages whose texts both languages hold, items that exist,
// voices and music the sound tables name, a last stage that goes on to the game, and an episode
// whose opening condition marks the scene shown after it.

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Every path in these tests is built on this root. Without ZS_SOURCE_DIR it is the working
// directory, so the tests must then be started from the folder that holds data.
std::string sourceDir() {
    const char* dir = std::getenv("ZS_SOURCE_DIR");
    return dir ? dir : ".";
}

// The keys of every text file of a language folder.
std::set<std::string> textKeys(const std::string& language) {
    std::set<std::string> keys;
    // The iterator looks at this one folder, not at subfolders, and throws if the folder does not
    // exist, so a missing language ends the test with an exception instead of an empty set.
    for (const auto& entry : fs::directory_iterator(sourceDir() + "/data/localization/" + language)) {
        if (entry.path().extension() != ".xml") continue;
        TiXmlDocument doc;
        if (!doc.LoadFile(entry.path().string().c_str())) continue;
        // Only String elements directly under the root count. All files feed one set, so a key may
        // sit in any of them and a repeated key is held once.
        for (const TiXmlElement* s = doc.RootElement()->FirstChildElement("String"); s; s = s->NextSiblingElement("String"))
            if (s->Attribute("name")) keys.insert(s->Attribute("name"));
    }
    return keys;
}

// Gathers the name attributes of the tag's elements directly under the root. A file that cannot be
// loaded gives an empty set, so each later lookup of a voice or track in it fails.
std::set<std::string> soundNames(const char* file, const char* tag) {
    std::set<std::string> names;
    TiXmlDocument doc;
    if (!doc.LoadFile((sourceDir() + "/data/sounds/" + file).c_str())) return names;
    for (const TiXmlElement* e = doc.RootElement()->FirstChildElement(tag); e; e = e->NextSiblingElement(tag))
        if (e->Attribute("name")) names.insert(e->Attribute("name"));
    return names;
}

// Walks an element, its following siblings and, by recursion, everything below them, adding to the
// caller's set. A null element ends the walk, so a caller may pass the first child of an empty
// parent. Only a Stage's own name is left out; its children are still visited.
void collectNames(const TiXmlElement* e, std::set<std::string>& names) {
    for (; e; e = e->NextSiblingElement()) {
        if (std::string(e->Value()) != "Stage")
            if (const char* n = e->Attribute("name")) names.insert(n);
        collectNames(e->FirstChildElement(), names);
    }
}

// The scene names the shipped episodes open, by "show_teaser".
std::vector<std::string> openedScenes() {
    std::vector<std::string> scenes;
    for (const auto& entry : fs::directory_iterator(sourceDir() + "/data/episodes")) {
        TiXmlDocument doc;
        if (!doc.LoadFile((entry.path() / "episode.xml").string().c_str())) continue;
        const TiXmlElement* actions = doc.RootElement()->FirstChildElement("Actions");
        // An episode without an Actions element starts the loop at null and simply opens no scene.
        for (const TiXmlElement* c = actions ? actions->FirstChildElement("Condition") : nullptr; c;
             c = c->NextSiblingElement("Condition")) {
            std::vector<std::string> commands;
            // An Action without a cmd still adds an empty string, which keeps position i in the
            // list equal to the i-th Action element. The walk back to the element below relies on
            // that.
            for (const TiXmlElement* a = c->FirstChildElement("Action"); a; a = a->NextSiblingElement("Action"))
                commands.push_back(a->Attribute("cmd") ? a->Attribute("cmd") : "");
            for (std::size_t i = 0; i < commands.size(); ++i) {
                if (commands[i] != "show_teaser") continue;
                const TiXmlElement* a = c->FirstChildElement("Action");
                // Steps from the first Action to the one at position i. With commands "x",
                // "show_teaser", "teaser_shown", i is 1 and one step reaches the second Action,
                // whose param is the scene name.
                for (std::size_t k = 0; k < i; ++k) a = a->NextSiblingElement("Action");
                // The name is copied into a string because the document that owns the attribute is
                // destroyed at the end of this pass. A missing param becomes an empty name and
                // still counts as an opened scene.
                scenes.push_back(a->Attribute("param") ? a->Attribute("param") : "");
                // EXPECT is used because the ASSERT macros return without a value and so cannot
                // stand in a function that returns one.
                EXPECT_EQ(commands.back(), "teaser_shown") << entry.path() << ": the condition ends marking the scene shown";
                EXPECT_GT(commands.size(), i + 1) << entry.path();
            }
        }
    }
    return scenes;
}

TEST(ShippedScenes, EveryQuestThatOpensASceneHasOneInBothFormsThatEndsInTheGame) {
    const std::vector<std::string> scenes = openedScenes();
    // Counts show_teaser actions, not distinct names, so a scene opened twice counts twice. An
    // episode that gains or loses such an action needs this number changed with it.
    EXPECT_EQ(scenes.size(), 3u) << "the three quests";
    const std::set<std::string> en = textKeys("EN"), ru = textKeys("RU");
    const std::set<std::string> voices = soundNames("sounds.xml", "Voice"), music = soundNames("music.xml", "Music");
    for (const char* aspect : {"1366x768", "1024x768"}) {
        SCOPED_TRACE(aspect);
        const std::string folder = sourceDir() + "/data/aspect/" + aspect + "/";
        TiXmlDocument index;
        // A failed ASSERT leaves the whole test, so the scenes of this aspect and any aspect still
        // to come go unchecked in that run.
        ASSERT_TRUE(index.LoadFile((folder + "layouts.xml").c_str()));
        // Without this flag an index that lacks the Teaser entry would skip the two checks inside
        // the loop and pass.
        bool listed = false;
        for (const TiXmlElement* e = index.RootElement()->FirstChildElement("Layout"); e; e = e->NextSiblingElement("Layout"))
            if (std::string(e->Attribute("name")) == "Teaser") {
                listed = true;
                EXPECT_STREQ(e->Attribute("class"), "Teaser");
                EXPECT_STREQ(e->Attribute("xml"), "teaser/teaser.xml");
            }
        EXPECT_TRUE(listed);
        std::vector<std::string> files = scenes;
        // The layout that the index itself points to is held to the same rules as the quests'
        // scenes, apart from the planet picture.
        files.push_back("teaser");
        for (const std::string& scene : files) {
            SCOPED_TRACE(scene);
            TiXmlDocument doc;
            ASSERT_TRUE(doc.LoadFile((folder + "teaser/" + scene + ".xml").c_str())) << doc.ErrorDesc();
            const TiXmlElement* root = doc.RootElement();
            ASSERT_STREQ(root->Value(), "Layout");
            // Out of the history: the way back from the quest's game passes the scene by.
            EXPECT_STREQ(root->Attribute("intermediate") ? root->Attribute("intermediate") : "", "1");
            // Music is optional, but a track that is named must be in the sound table.
            if (const char* m = root->Attribute("music")) {
                EXPECT_TRUE(music.count(m)) << m;
            }
            std::set<std::string> names;
            collectNames(root->FirstChildElement(), names);
            EXPECT_TRUE(names.count("teaser_text")) << "the caption";
            // A quest's scene shows the quest's own planet, which each resolution folder holds.
            if (scene != "teaser") {
                // Only Image elements directly under the root are searched, and if several are
                // named planet the last one is used.
                const TiXmlElement* planet = nullptr;
                for (const TiXmlElement* e = root->FirstChildElement("Image"); e; e = e->NextSiblingElement("Image"))
                    if (e->Attribute("name") && std::string(e->Attribute("name")) == "planet") planet = e;
                ASSERT_NE(planet, nullptr);
                // The leading slash lets the same string serve as the expected image attribute and
                // as the tail of a file path. A scene "abc" gives "/menus/planet_abc.png", looked
                // up under each resolution folder.
                const std::string picture = "/menus/planet_" + scene + ".png";
                EXPECT_EQ(std::string(planet->Attribute("image") ? planet->Attribute("image") : ""), picture);
                for (const char* resolution : {"683x384", "1366x768", "2732x1536", "512x384", "1024x768", "2048x1536"})
                    EXPECT_TRUE(fs::exists(sourceDir() + "/data/resolution/" + resolution + picture)) << resolution;
            }
            // Stages without a text attribute are allowed and not counted, so a scene may have
            // more stages than captions.
            int captioned = 0;
            const TiXmlElement* last = nullptr;
            for (const TiXmlElement* s = root->FirstChildElement("Stage"); s; s = s->NextSiblingElement("Stage")) {
                last = s;
                if (const char* text = s->Attribute("text")) {
                    ++captioned;
                    EXPECT_TRUE(en.count(text)) << text << " in English";
                    EXPECT_TRUE(ru.count(text)) << text << " in Russian";
                }
                for (const TiXmlElement* a = s->FirstChildElement("Action"); a; a = a->NextSiblingElement("Action")) {
                    // The item may be named anywhere in the layout, at whatever depth, since the
                    // set was gathered from the whole tree.
                    if (const char* item = a->Attribute("item")) {
                        EXPECT_TRUE(names.count(item)) << item;
                    }
                    if (std::string(a->Attribute("name")) == "voice") {
                        EXPECT_TRUE(voices.count(a->Attribute("id")));
                    }
                }
            }
            EXPECT_GE(captioned, 3);
            // Stops here for a scene with no stages, because the lines below dereference the last
            // one.
            ASSERT_NE(last, nullptr);
            // Only the first Action of the last stage is examined, so the command that opens the
            // game has to stand first there.
            const TiXmlElement* goOn = last->FirstChildElement("Action");
            ASSERT_NE(goOn, nullptr);
            EXPECT_STREQ(goOn->Attribute("name"), "command");
            EXPECT_STREQ(goOn->Attribute("cmd"), "game_layout") << "the scene never leaves by itself: its script goes on";
        }
    }
}

}  // namespace

namespace {

// Quote keys of the language's quote files (first cells of rows of at least two cells).
std::set<std::string> quoteKeys(const std::string& language) {
    std::set<std::string> keys;
    for (const auto& entry : fs::directory_iterator(sourceDir() + "/data/localization/" + language)) {
        const std::string name = entry.path().filename().string();
        // The length test must come first: for a name shorter than the ten characters of
        // "quotes.txt" the subtraction would wrap and compare would throw. "notes.txt" has nine
        // and is skipped; "my_quotes.txt" has thirteen and is compared from position 3.
        if (name.size() < 10 || name.compare(name.size() - 10, 10, "quotes.txt") != 0) continue;
        std::ifstream in(entry.path());
        for (std::string line; std::getline(in, line);) {
            // The key is the text before the first comma, taken as it stands with no trimming:
            // "abc,words,name" gives "abc". Lines with no comma, or with a comma at the very
            // start, give no key.
            const std::size_t comma = line.find(',');
            if (comma != std::string::npos && comma > 0) keys.insert(line.substr(0, comma));
        }
    }
    return keys;
}

// Element names from all episodes are merged into one set, and the exact text of each must be both
// a quote key and the name of a link string in each language. The interface strings and page
// layouts are checked afterwards.
TEST(ShippedEncyclopedia, EveryShippedElementHasQuotesAndAnArticleInBothLanguagesAndThePagesTheirParts) {
    std::set<std::string> elements;
    for (const auto& entry : fs::directory_iterator(sourceDir() + "/data/episodes")) {
        TiXmlDocument doc;
        if (!doc.LoadFile((entry.path() / "elements.xml").string().c_str())) continue;
        for (const TiXmlElement* e = doc.RootElement()->FirstChildElement("Element"); e; e = e->NextSiblingElement("Element"))
            if (e->GetText()) elements.insert(e->GetText());
    }
    // An empty or nearly empty set would let the loops over elements pass with little or nothing
    // checked, so the test stops unless at least 101 distinct names were read.
    ASSERT_GT(elements.size(), 100u);
    for (const char* language : {"EN", "RU"}) {
        SCOPED_TRACE(language);
        const std::set<std::string> quotes = quoteKeys(language);
        std::set<std::string> links;
        TiXmlDocument knowledge;
        ASSERT_TRUE(knowledge.LoadFile((sourceDir() + "/data/localization/" + language + "/knowledge.xml").c_str()));
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. A string that merely contains a link further on is not taken as an article.
        for (const TiXmlElement* s = knowledge.RootElement()->FirstChildElement("String"); s; s = s->NextSiblingElement("String"))
            if (s->Attribute("name") && s->GetText() && std::string(s->GetText()).rfind("https://", 0) == 0)
                links.insert(s->Attribute("name"));
        for (const std::string& element : elements) {
            EXPECT_TRUE(quotes.count(element)) << element << " has a quote";
            EXPECT_TRUE(links.count(element)) << element << " has an article";
        }
    }
    const std::set<std::string> en = textKeys("EN"), ru = textKeys("RU");
    for (const char* key : {"ENCYCLOPEDIA_TITLE", "ENCYCLOPEDIA_WIKI", "ENCYCLOPEDIA_SHARE", "MESSAGEBOX_SHARE_ELEMENT",
                            "MESSAGEBOX_SHARE_ARTIFACT", "MESSAGE_SHARE_ELEMENT", "MAINMENU_ENCYCLOPEDIA"}) {
        EXPECT_TRUE(en.count(key)) << key;
        EXPECT_TRUE(ru.count(key)) << key;
    }
    for (const char* aspect : {"1366x768", "1024x768"}) {
        SCOPED_TRACE(aspect);
        const std::string folder = sourceDir() + "/data/aspect/" + aspect + "/";
        // Pairs each page with the part names it must contain. Further names in a page are
        // allowed, so this is a minimum and not a full list.
        const struct {
            const char* file;
            std::vector<const char*> parts;
        } files[] = {
            {"encyclopedia/encyclopedia.xml", {"left", "search_panel", "search", "index", "element_info", "back"}},
            {"encyclopedia/encyclopedia_header.xml",
             {"group_placeholder", "element_placeholder", "wiki", "facebook", "win8", "twitter", "googleplus"}},
            {"encyclopedia/encyclopedia_quote.xml", {"quote", "author"}},
            // the artifacts' share box, which the encyclopedia borrows: its toggles and answers
            {"message_box/message_box_share_artifact.xml", {"artifact", "twitter_button", "winshare_button", "left", "right"}},
        };
        for (const auto& f : files) {
            TiXmlDocument doc;
            ASSERT_TRUE(doc.LoadFile((folder + f.file).c_str())) << f.file;
            std::set<std::string> names;
            // The walk below starts at the root's children, so the root's own name has to be added
            // here for a part that is the root itself to be found.
            if (doc.RootElement()->Attribute("name")) names.insert(doc.RootElement()->Attribute("name"));
            collectNames(doc.RootElement()->FirstChildElement(), names);
            for (const char* part : f.parts) EXPECT_TRUE(names.count(part)) << part << " in " << f.file;
        }
    }
}

}  // namespace
