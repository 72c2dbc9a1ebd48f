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

std::string sourceDir() {
    const char* dir = std::getenv("ZS_SOURCE_DIR");
    return dir ? dir : ".";
}

// The keys of every text file of a language folder.
std::set<std::string> textKeys(const std::string& language) {
    std::set<std::string> keys;
    for (const auto& entry : fs::directory_iterator(sourceDir() + "/data/localization/" + language)) {
        if (entry.path().extension() != ".xml") continue;
        TiXmlDocument doc;
        if (!doc.LoadFile(entry.path().string().c_str())) continue;
        for (const TiXmlElement* s = doc.RootElement()->FirstChildElement("String"); s; s = s->NextSiblingElement("String"))
            if (s->Attribute("name")) keys.insert(s->Attribute("name"));
    }
    return keys;
}

std::set<std::string> soundNames(const char* file, const char* tag) {
    std::set<std::string> names;
    TiXmlDocument doc;
    if (!doc.LoadFile((sourceDir() + "/data/sounds/" + file).c_str())) return names;
    for (const TiXmlElement* e = doc.RootElement()->FirstChildElement(tag); e; e = e->NextSiblingElement(tag))
        if (e->Attribute("name")) names.insert(e->Attribute("name"));
    return names;
}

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
        for (const TiXmlElement* c = actions ? actions->FirstChildElement("Condition") : nullptr; c;
             c = c->NextSiblingElement("Condition")) {
            std::vector<std::string> commands;
            for (const TiXmlElement* a = c->FirstChildElement("Action"); a; a = a->NextSiblingElement("Action"))
                commands.push_back(a->Attribute("cmd") ? a->Attribute("cmd") : "");
            for (std::size_t i = 0; i < commands.size(); ++i) {
                if (commands[i] != "show_teaser") continue;
                const TiXmlElement* a = c->FirstChildElement("Action");
                for (std::size_t k = 0; k < i; ++k) a = a->NextSiblingElement("Action");
                scenes.push_back(a->Attribute("param") ? a->Attribute("param") : "");
                EXPECT_EQ(commands.back(), "teaser_shown") << entry.path() << ": the condition ends marking the scene shown";
                EXPECT_GT(commands.size(), i + 1) << entry.path();
            }
        }
    }
    return scenes;
}

TEST(ShippedScenes, EveryQuestThatOpensASceneHasOneInBothFormsThatEndsInTheGame) {
    const std::vector<std::string> scenes = openedScenes();
    EXPECT_EQ(scenes.size(), 3u) << "the three quests";
    const std::set<std::string> en = textKeys("EN"), ru = textKeys("RU");
    const std::set<std::string> voices = soundNames("sounds.xml", "Voice"), music = soundNames("music.xml", "Music");
    for (const char* aspect : {"1366x768", "1024x768"}) {
        SCOPED_TRACE(aspect);
        const std::string folder = sourceDir() + "/data/aspect/" + aspect + "/";
        TiXmlDocument index;
        ASSERT_TRUE(index.LoadFile((folder + "layouts.xml").c_str()));
        bool listed = false;
        for (const TiXmlElement* e = index.RootElement()->FirstChildElement("Layout"); e; e = e->NextSiblingElement("Layout"))
            if (std::string(e->Attribute("name")) == "Teaser") {
                listed = true;
                EXPECT_STREQ(e->Attribute("class"), "Teaser");
                EXPECT_STREQ(e->Attribute("xml"), "teaser/teaser.xml");
            }
        EXPECT_TRUE(listed);
        std::vector<std::string> files = scenes;
        files.push_back("teaser");
        for (const std::string& scene : files) {
            SCOPED_TRACE(scene);
            TiXmlDocument doc;
            ASSERT_TRUE(doc.LoadFile((folder + "teaser/" + scene + ".xml").c_str())) << doc.ErrorDesc();
            const TiXmlElement* root = doc.RootElement();
            ASSERT_STREQ(root->Value(), "Layout");
            if (const char* m = root->Attribute("music")) {
                EXPECT_TRUE(music.count(m)) << m;
            }
            std::set<std::string> names;
            collectNames(root->FirstChildElement(), names);
            EXPECT_TRUE(names.count("teaser_text")) << "the caption";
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
                    if (const char* item = a->Attribute("item")) {
                        EXPECT_TRUE(names.count(item)) << item;
                    }
                    if (std::string(a->Attribute("name")) == "voice") {
                        EXPECT_TRUE(voices.count(a->Attribute("id")));
                    }
                }
            }
            EXPECT_GE(captioned, 3);
            ASSERT_NE(last, nullptr);
            const TiXmlElement* goOn = last->FirstChildElement("Action");
            ASSERT_NE(goOn, nullptr);
            EXPECT_STREQ(goOn->Attribute("name"), "command");
            EXPECT_STREQ(goOn->Attribute("cmd"), "game_layout") << "the scene never leaves by itself: its script goes on";
        }
    }
}

}  // namespace
