// The promotions the shipped episodes send ("promo_dialog <game>"): each names a game that the
// unlock widget can advertise, so that the box a player meets offers something. A misspelt game,
// a game without its unlock parameters or one no edition sells would make the box silently never
// show; a missing box layout would too.
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

namespace {

namespace fs = std::filesystem;

fs::path sourceData() {
    const char* dir = std::getenv("ZS_SOURCE_DIR");
    return (dir ? fs::path(dir) : fs::current_path()) / "data";
}

// The properties of an episode file by key; empty when it does not load.
std::map<std::string, std::string> properties(const fs::path& file) {
    std::map<std::string, std::string> found;
    TiXmlDocument doc;
    if (!doc.LoadFile(file.string().c_str())) return found;
    const TiXmlElement* list = doc.RootElement() ? doc.RootElement()->FirstChildElement("Properties") : nullptr;
    for (const TiXmlElement* p = list ? list->FirstChildElement("Property") : nullptr; p; p = p->NextSiblingElement("Property"))
        if (p->Attribute("key") && p->GetText()) found[p->Attribute("key")] = p->GetText();
    return found;
}

TEST(ShippedPromotions, EachPromotionNamesAGameForSaleWhoseBoxShipsInBothAspects) {
    // game promoted -> the episode that promotes it
    std::map<std::string, std::string> promoted;
    for (const auto& entry : fs::directory_iterator(sourceData() / "episodes")) {
        TiXmlDocument doc;
        if (!doc.LoadFile((entry.path() / "episode.xml").string().c_str())) continue;
        const TiXmlElement* actions = doc.RootElement()->FirstChildElement("Actions");
        for (const TiXmlElement* c = actions ? actions->FirstChildElement("Condition") : nullptr; c;
             c = c->NextSiblingElement("Condition"))
            for (const TiXmlElement* a = c->FirstChildElement("Action"); a; a = a->NextSiblingElement("Action"))
                if (a->Attribute("cmd") && std::string(a->Attribute("cmd")) == "promo_dialog")
                    promoted[a->Attribute("param") ? a->Attribute("param") : ""] = entry.path().filename().string();
    }
    EXPECT_EQ(promoted.count("quest_2"), 1u) << "the main game advertises the second quest while it is locked";
    for (const auto& [game, by] : promoted) {
        SCOPED_TRACE("promoted by " + by + ": \"" + game + "\"");
        const auto props = properties(sourceData() / "episodes" / game / "episode.xml");
        ASSERT_EQ(props.count("unlock_params"), 1u) << "no such game, or nothing to sell";
        const std::string& params = props.at("unlock_params");
        EXPECT_NE(params.find("\"game\": \"" + game + "\""), std::string::npos) << params;
        for (const char* edition : {"\"paid\"", "\"f2p\""})
            EXPECT_NE(params.find(edition, params.find("\"sellMode\"")), std::string::npos) << edition << ": " << params;
        EXPECT_NE(params.find("\"promoMsg\""), std::string::npos) << "the buy box's text after the promotion";
        std::string layout = "message_box/message_box_quests_advert.xml";
        const std::size_t own = params.find("\"promoDialog\"");
        if (own != std::string::npos) {
            const std::size_t open = params.find('"', params.find(':', own)) + 1;
            layout = params.substr(open, params.find('"', open) - open);
        }
        for (const char* aspect : {"1366x768", "1024x768"})
            EXPECT_TRUE(fs::is_regular_file(sourceData() / "aspect" / aspect / layout)) << aspect << "/" << layout;
    }
}

}  // namespace
