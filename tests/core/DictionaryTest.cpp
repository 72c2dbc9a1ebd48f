#include "core/Dictionary.h"

#include <gtest/gtest.h>

namespace {

using List = std::vector<std::string>;
using Entries = Dictionary::Map;

TEST(Dictionary, ParsesHandWrittenText) {
    struct Case {
        const char* text;
        Entries want;
    };
    const Case cases[] = {
        {"a=1; b = two ;;c", {{"a", "1"}, {"b", "two"}, {"c", ""}}},
        {"k=1;k=2", {{"k", "2"}}},
        {"=5", {{"", "5"}}},
        {"", {}},
        {" ; ;", {}},
        {"\tkey\t=\t v = w \t;", {{"key", "v = w"}}},  // only the first "=" separates
        {"name = \xD0\x96\xD0\xB0;", {{"name", "\xD0\x96\xD0\xB0"}}},
    };
    for (const auto& c : cases) {
        Dictionary d(c.text);
        EXPECT_EQ(d.entries(), c.want) << c.text;
    }
    Dictionary d("x=1");
    d.parse("y=2");
    EXPECT_FALSE(d.has("x"));  // parse empties first
}

TEST(Dictionary, WritesEntriesInByteOrderOnOneLine) {
    EXPECT_EQ(Dictionary("a=1; b = two ;;c").toString(), "a = 1;b = two;c = ;");
    EXPECT_EQ(Dictionary("alpha=1;Zeta=2;\xC3\xA9=3;b=4").toString(), "Zeta = 2;alpha = 1;b = 4;\xC3\xA9 = 3;");
    EXPECT_EQ(Dictionary("ab=1;a=2").toString(), "a = 2;ab = 1;");
    EXPECT_EQ(Dictionary().toString(), "");
    std::string out = "stale";
    Dictionary("level=3;score=120").toString(out);
    EXPECT_EQ(out, "level = 3;score = 120;");
}

TEST(Dictionary, TypedValuesRoundTripThroughText) {
    Dictionary d;
    d.setInt("score", -120);
    d.setFloat("speed", 0.5f);
    d.setFloat("big", 12345.25f);
    d.setList("opened", {"fire", "water", "", "air"}, ",");
    d.setList("none", {}, ",");
    d["title"] = "Sky \xD0\x96";
    d.setString("note", "a=b");
    EXPECT_EQ(d.getString("speed", ""), "0.500000000");
    EXPECT_EQ(d.getString("big", ""), "12345.250000000");
    EXPECT_EQ(d.getString("opened", ""), "fire,water,,air");

    Dictionary back(d.toString());
    EXPECT_EQ(back.entries(), d.entries());
    EXPECT_EQ(back.getInt("score"), -120);
    EXPECT_FLOAT_EQ(back.getFloat("speed", 9.0f), 0.5f);
    EXPECT_EQ(back.getString("title", ""), "Sky \xD0\x96");
    EXPECT_EQ(back.getString("note", ""), "a=b");
    List opened;
    back.getList("opened", opened, ",");
    EXPECT_EQ(opened, (List{"fire", "water", "", "air"}));
    List none = {"stale"};
    back.getList("none", none, ",");
    EXPECT_EQ(none, List{""});
}

TEST(Dictionary, GettersFallBackForAbsentKeysAndNonNumbers) {
    Dictionary d("n=7 apples;w=word;f=2.5x;e=;list=x,,z");
    EXPECT_EQ(d.getInt("n"), 7);
    EXPECT_EQ(d.getInt("w"), 0);
    EXPECT_EQ(d.getInt("absent"), 0);
    EXPECT_FLOAT_EQ(d.getFloat("f", 9.0f), 2.5f);
    EXPECT_FLOAT_EQ(d.getFloat("w", 9.0f), 0.0f);
    EXPECT_FLOAT_EQ(d.getFloat("absent", 9.0f), 9.0f);
    EXPECT_EQ(d.getString("e", "D"), "");
    EXPECT_EQ(d.getString("absent", "D"), "D");
    EXPECT_TRUE(d.has("e"));
    EXPECT_FALSE(d.has("absent"));

    List out = {"kept"};
    d.getList("absent", out, ",");
    EXPECT_EQ(out, List{"kept"});
    d.getList("list", out, ",");
    EXPECT_EQ(out, (List{"x", "", "z"}));
    d.getList("list", out, ",z");
    EXPECT_EQ(out, (List{"x", "", "", ""}));
}

TEST(Dictionary, ListSeparatorStandsOnlyBetweenElements) {
    Dictionary d;
    d.setList("one", {"x"}, ",");
    d.setList("multi", {"x", "y"}, "::");
    d.setList("glued", {"x", "y"}, "");
    EXPECT_EQ(d.getString("one", ""), "x");
    EXPECT_EQ(d.getString("multi", ""), "x::y");
    EXPECT_EQ(d.getString("glued", ""), "xy");
}

}  // namespace
