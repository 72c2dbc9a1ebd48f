/*
 * Checks the handles through which callers read, extend, change and write a JSON tree. A handle
 * refers to a value owned by its document, and a lookup that finds nothing yields a null handle
 * which later calls accept, so chains need no checks between steps. Readers fall back to a default
 * where the type does not fit, and setters ignore values of another type. The writer is compared
 * byte for byte, then its output is parsed again to show that built and parsed trees agree.
 */
#include "core/JsonNode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Strings are not parsed as numbers: "5" read as an int gives the default. Floats are cut toward
// zero, so -2.75 reads as -2, and read as text they have seven decimals where the writer prints
// six. A null reads as the text "null", while containers and missing members give the default.
TEST(JsonNode, ReadersConvertOnlyWhereTheTypeAllows) {
    JsonDocument doc(
        "{\"s\":\"5\",\"i\":-3,\"f\":2.75,\"g\":-2.75,\"t\":true,\"n\":null,\"o\":{},\"a\":[],\"e\":\"\"}");
    struct Case {
        const char* member;
        std::string asString;  // with the default "D"
        // The default 7 is no value in the document, so a 7 in this column means that the default
        // was used.
        int asInt;             // with the default 7
        float asFloat;         // with the default 0.25
        // Two runs with opposite defaults are needed, as one could not tell a stored true from a
        // returned default. Rows with true in one column and false in the other got the default
        // both times.
        bool asBoolTrue;       // with the default true
        bool asBoolFalse;      // with the default false
    };
    const Case cases[] = {
        {"s", "5", 7, 0.25f, true, false},
        {"i", "-3", -3, -3.0f, true, false},
        {"f", "2.7500000", 2, 2.75f, true, false},
        {"g", "-2.7500000", -2, -2.75f, true, false},
        {"t", "true", 7, 0.25f, true, true},
        {"n", "null", 7, 0.25f, true, false},
        {"o", "D", 7, 0.25f, true, false},
        {"a", "D", 7, 0.25f, true, false},
        {"e", "", 7, 0.25f, true, false},
        {"missing", "D", 7, 0.25f, true, false},
    };
    for (const auto& c : cases) {
        // For "missing" this is a null handle, and the readers below must cope with it.
        JsonNode n = doc.child(c.member);
        EXPECT_EQ(n.asString("D"), c.asString) << c.member;
        EXPECT_EQ(n.asInt(7), c.asInt) << c.member;
        EXPECT_FLOAT_EQ(n.asFloat(0.25f), c.asFloat) << c.member;
        EXPECT_EQ(n.asBool(true), c.asBoolTrue) << c.member;
        EXPECT_EQ(n.asBool(false), c.asBoolFalse) << c.member;
        // the get* forms are the as* forms with zero defaults
        EXPECT_EQ(n.getString(), n.asString("")) << c.member;
        EXPECT_EQ(n.getInt(), n.asInt(0)) << c.member;
        EXPECT_EQ(n.getFloat(), n.asFloat(0.0f)) << c.member;
        EXPECT_EQ(n.getBool(), n.asBool(false)) << c.member;
    }
    EXPECT_EQ(doc.child("f").name(), "f");
    EXPECT_EQ(doc.child("f").key(), "f");
    // A null handle and the nameless root both give an empty name, so the name alone cannot tell
    // them apart.
    EXPECT_EQ(doc.child("missing").name(), "");
    EXPECT_EQ(doc.rootNode().name(), "");
}

TEST(JsonNode, FloatsOutsideIntRangeSaturateWhenReadAsInt) {
    JsonDocument doc("[1e20,-1e20,0e99]");  // 0 times an infinite power is NaN
    // Converting an out-of-range float to int is undefined behaviour in C++, so the reader has to
    // check the range before the cast.
    EXPECT_EQ(doc.rootNode().at(0).asInt(7), 2147483647);
    // Written as a subtraction because 2147483648 does not fit an int, so negating that literal
    // would give a wider type.
    EXPECT_EQ(doc.rootNode().at(1).asInt(7), -2147483647 - 1);
    // NaN has no nearest int to saturate to, so it gets the default.
    EXPECT_EQ(doc.rootNode().at(2).asInt(7), 7);
}

TEST(JsonNode, LookupsOnNullHandlesStayNull) {
    JsonDocument doc("{\"a\":{\"b\":[10,20,30]},\"A\":1}");
    EXPECT_EQ(doc.child("a").child("b").at(1).getInt(), 20);
    // Each step works on the null handle the step before returned.
    EXPECT_TRUE(doc.child("x").child("y").at(0).isNull());
    EXPECT_EQ(doc.child("x").child("y").asInt(7), 7);
    EXPECT_EQ(doc.child("x").getString(), "");
    EXPECT_EQ(doc.child("A").getInt(), 1);  // names are case-sensitive
    EXPECT_EQ(doc.child("a").firstChild().name(), "b");
    EXPECT_TRUE(doc.child("a").firstChild().nextSibling().isNull());
    EXPECT_EQ(doc.rootNode().firstChild().nextSibling().name(), "A");

    JsonNode b = doc.child("a").child("b");
    EXPECT_EQ(b.childCount(), 3);
    EXPECT_TRUE(b.at(-1).isNull());
    EXPECT_TRUE(b.at(3).isNull());
    EXPECT_EQ(b.at(2).getInt(), 30);
    EXPECT_TRUE(doc.rootNode().at(0).isNull());  // not an array
    EXPECT_TRUE(b.child("").isNull());           // elements have no names
    EXPECT_EQ(doc.child("A").childCount(), 0);
    EXPECT_EQ(doc.child("x").childCount(), 0);
    EXPECT_EQ(b.type(), JSON_ARRAY);
    // -1 stands for no value at all and differs from JSON_NULL, the type of a member that exists
    // and holds null.
    EXPECT_EQ(doc.child("x").type(), -1);

    int sum = 0;
    for (JsonNode e : b.children()) sum += e.getInt();
    EXPECT_EQ(sum, 60);
    // The range over a null handle must be empty, so entering the body even once is a failure.
    for (JsonNode e : doc.child("x").children()) (void)e, ADD_FAILURE();
}

TEST(JsonNode, FailedDocumentGivesNullHandlesAndEmptyText) {
    // The text ends where a value is due, so the object is left unclosed and the parse fails.
    JsonDocument doc("{\"a\":");
    ASSERT_TRUE(doc.failed());
    EXPECT_TRUE(doc.child("a").isNull());
    EXPECT_TRUE(doc.isEmpty());
    // Without a root there is nothing to attach to, and adding a child must not create one.
    EXPECT_TRUE(doc.addChild("b", JSON_INT).isNull());
    // A failed document writes nothing, unlike an empty one, which writes "{  }".
    EXPECT_EQ(doc.toString(), "");
    EXPECT_EQ(doc.rootNode().toString(), "");
}

TEST(JsonNode, AddChildFindsNamedOrAppends) {
    // Empty text parses to an empty object, which is how a document is built from scratch.
    JsonDocument doc("");
    EXPECT_TRUE(doc.isEmpty());
    JsonNode a = doc.addChild("a", JSON_INT);
    EXPECT_FALSE(doc.isEmpty());
    EXPECT_EQ(doc.addChild("a", JSON_STRING).value(), a.value());  // type ignored for an existing name
    EXPECT_EQ(a.type(), JSON_INT);

    JsonNode list = doc.addChild("list", JSON_ARRAY);
    // An empty name is not looked up: both calls append, where a repeated "a" above returned the
    // existing member.
    JsonNode e1 = list.addChild("", JSON_INT);
    JsonNode e2 = list.addChild("", JSON_INT);
    EXPECT_NE(e1.value(), e2.value());
    EXPECT_EQ(list.childCount(), 2);
    EXPECT_EQ(e1.getInt(), 0);

    JsonNode s = doc.addChild("s", JSON_STRING);
    EXPECT_EQ(s.asString("none"), "none");  // a new string has no text
    EXPECT_TRUE(s.addChild("x", JSON_INT).isNull());  // only containers take children
    EXPECT_TRUE(doc.child("nothing").addChild("x", JSON_INT).isNull());
}

TEST(JsonNode, ChildrenAddedToAParsedTreeKeepEveryHandleValid) {
    // a parsed container holds its children in one run; added ones go into further runs, named
    // and unnamed mixed, and no handle taken before an append may move
    for (const char* text : {"{\"list\":[1,2,3],\"obj\":{\"x\":1}}", "{\"list\":[],\"obj\":{}}"}) {
        // The first text starts from filled containers, the second from empty ones, where the
        // first append has no parsed run to follow.
        JsonDocument doc(text);
        ASSERT_FALSE(doc.failed()) << text;
        JsonNode list = doc.child("list");
        JsonNode obj = doc.child("obj");
        const int parsed = list.childCount();
        std::vector<JsonNode> handles;
        for (JsonNode e : list.children()) handles.push_back(e);
        for (int i = 0; i < 100; ++i) {
            // every seventh element named: it cannot go into a run of bare values
            JsonNode e = list.addChild(i % 7 == 3 ? "n" + std::to_string(i) : std::string(), JSON_INT);
            // Values from 1000 up cannot be mistaken for the parsed 1, 2 and 3.
            e.setInt(1000 + i);
            handles.push_back(e);
            obj.addChild("k" + std::to_string(i), JSON_STRING).setString("v" + std::to_string(i));
        }
        ASSERT_EQ(list.childCount(), parsed + 100) << text;
        ASSERT_EQ(static_cast<int>(handles.size()), parsed + 100);
        int i = 0;
        for (JsonNode e : list.children()) {
            // Compares addresses, so a value that was copied elsewhere during a later append fails
            // even if its contents are the same.
            EXPECT_EQ(e.value(), handles[static_cast<std::size_t>(i)].value()) << text << i;
            EXPECT_EQ(e.value(), list.at(i).value()) << text << i;
            // Negative for the parsed elements, whose value is their index plus one. With 3
            // parsed, index 5 is added element 2 and holds 1002.
            const int added = i - parsed;
            EXPECT_EQ(e.getInt(), added >= 0 ? 1000 + added : i + 1) << text << i;
            EXPECT_EQ(e.name(), added >= 0 && added % 7 == 3 ? "n" + std::to_string(added) : "") << text << i;
            ++i;
        }
        EXPECT_EQ(i, parsed + 100);
        // 10 % 7 is 3, so this element got a name and can be found by it although it sits in an
        // array.
        EXPECT_EQ(list.child("n10").getInt(), 1010) << text;
        EXPECT_EQ(list.at(parsed + 99).nextSibling().value(), nullptr) << text;
        int steps = 0;
        // Counts by following the links, so that the chain and the stored count are checked
        // against each other.
        for (JsonNode e = obj.firstChild(); e; e = e.nextSibling()) ++steps;
        EXPECT_EQ(steps, obj.childCount()) << text;
        EXPECT_EQ(obj.child("k99").getString(), "v99") << text;
        EXPECT_EQ(obj.child("k0").nextSibling().name(), "k1") << text;

        // (named array elements do not write back as JSON: the object alone)
        JsonDocument back(obj.toString());
        ASSERT_FALSE(back.failed()) << obj.toString();
        EXPECT_EQ(back.toString(), obj.toString());
    }
}

TEST(JsonNode, SetTypeMendsAMemberOfTheWrongType) {
    JsonDocument doc("{\"wheel\":\"text\",\"counter\":2.5,\"list\":[1,2]}");
    JsonNode wheel = doc.child("wheel");
    // Turns the text into an empty object that can take children at once.
    wheel.setType(JSON_OBJECT);
    wheel.addChild("counter", JSON_INT).setInt(4);
    JsonNode counter = doc.child("counter");
    // The type has to change first, since setInt has no effect on a float.
    counter.setType(JSON_INT);
    counter.setInt(7);
    doc.child("list").setType(JSON_STRING);
    // The old elements must be gone from the count as well, or the new string would still seem to
    // have children.
    EXPECT_EQ(doc.child("list").childCount(), 0);
    EXPECT_EQ(doc.child("list").asString("D"), "D");
    EXPECT_EQ(doc.toString(), "{ \"wheel\" : { \"counter\" : 4 }, \"counter\" : 7, \"list\" : \"\" }");
}

TEST(JsonNode, SettersApplyToTheirOwnTypeOnly) {
    JsonDocument doc("{\"s\":\"old\",\"i\":1,\"b\":false}");
    JsonNode s = doc.child("s"), i = doc.child("i"), b = doc.child("b");
    // These six calls each hit a value of another type and must leave it as it was, without
    // converting it.
    s.setInt(5);
    s.setBool(true);
    i.setString("x");
    i.setBool(true);
    b.setInt(9);
    b.setString("y");
    EXPECT_EQ(s.getString(), "old");
    EXPECT_EQ(i.getInt(), 1);
    EXPECT_FALSE(b.getBool());

    s.setString("new");
    i.setInt(-2147483647 - 1);
    b.setBool(true);
    EXPECT_EQ(s.getString(), "new");
    EXPECT_EQ(i.getInt(), -2147483647 - 1);
    EXPECT_TRUE(b.getBool());
    s.setString("");
    // A string set to "" has no text and so yields the default, while one parsed from "" yields
    // the empty text.
    EXPECT_EQ(s.asString("D"), "D");
    doc.child("nothing").setString("z");  // no effect, no crash
    EXPECT_EQ(doc.toString(), "{ \"s\" : \"\", \"i\" : -2147483648, \"b\" : true }");
}

// With an empty separator the output is one line, and objects inside an array keep extra spaces
// before their members. With a line feed, members are indented but plain array elements are not.
// Empty containers still get the separator or blank twice.
TEST(JsonNode, WriterGoldens) {
    struct Case {
        const char* text;
        const char* separator;
        const char* written;
    };
    const Case cases[] = {
        {"", "", "{  }"},
        {"[]", "", "[  ]"},
        {"{\"a\":1,\"b\":[1,2],\"c\":{\"d\":\"x\"}}", "",
         "{ \"a\" : 1, \"b\" : [ 1, 2 ], \"c\" : { \"d\" : \"x\" } }"},
        {"{\"o\":{\"p\":{\"q\":null}}}", "", "{ \"o\" : { \"p\" : { \"q\" : null } } }"},
        {"[{\"a\":1,\"b\":[{\"c\":2}]}]", "", "[ {   \"a\" : 1,   \"b\" : [ {     \"c\" : 2 } ] } ]"},
        {"{\"f\":1.5,\"g\":-0.25,\"t\":true,\"u\":false,\"n\":null}", "",
         "{ \"f\" : 1.500000, \"g\" : -0.250000, \"t\" : true, \"u\" : false, \"n\" : null }"},
        {"[{\"k\"} 2]", "", "[ {  },   \"k\" : 2 ]"},  // a name left waiting names the next value
        {"{5}", "", "{ 5 }"},                     // an unnamed member
        {"{\"a\":1,\"b\":{\"c\":[1,2]}}", "\n",
         "{\n  \"a\" : 1,\n  \"b\" : {\n    \"c\" : [\n1,\n2\n    ]\n  }\n}"},
        {"{}", "\n", "{\n\n}"},
    };
    for (const auto& c : cases) {
        JsonDocument doc(c.text);
        ASSERT_FALSE(doc.failed()) << c.text;
        // An exact comparison, so spacing is part of the contract: any change to the writer's
        // layout shows up here.
        EXPECT_EQ(doc.toString(c.separator), c.written) << c.text;
    }
}

TEST(JsonNode, NodeToStringLeavesOutItsOwnName) {
    JsonDocument doc("{\"a\":{\"b\":1},\"s\":\"x\"}");
    EXPECT_EQ(doc.child("a").toString(), "{ \"b\" : 1 }");
    EXPECT_EQ(doc.child("s").toString(), "\"x\"");
    // The last argument puts the node's own name in front, which toString leaves out.
    EXPECT_EQ(doc.child("a").write("", "", true), "\"a\" : { \"b\" : 1 }");
    EXPECT_EQ(doc.child("nothing").toString(), "");
}

TEST(JsonNode, EscapedTextsReadBackEqual) {
    const std::string texts[] = {
        "quote \" backslash \\ slash /",
        "lines\n\r\ttab\b\f",
        std::string("\x01\x1f", 2),
        "\xD0\x96\xC3\xA9 \xF0\x9F\x98\x80",
        "",
    };
    for (const auto& t : texts) {
        JsonDocument built("");
        built.addChild(t.empty() ? "k" : t, JSON_STRING).setString(t);
        std::string written = built.toString();
        JsonDocument back(written);
        ASSERT_FALSE(back.failed()) << written;
        JsonNode member = back.rootNode().firstChild();
        EXPECT_EQ(member.getString(), t) << written;
        EXPECT_EQ(member.name(), t.empty() ? "k" : t) << written;
        // Writing the parsed copy must give the same bytes again, so repeated saving does not pile
        // up escapes.
        EXPECT_EQ(back.toString(), written);
    }
    JsonDocument doc("");
    doc.addChild("c", JSON_STRING).setString(std::string("\x01", 1));
    EXPECT_EQ(doc.toString(), "{ \"c\" : \"\\u0001\" }");
}

TEST(JsonNode, BuiltDocumentRoundTripsThroughText) {
    JsonDocument doc("");
    doc.addChild("name", JSON_STRING).setString("Zed");
    doc.addChild("level", JSON_INT).setInt(12);
    doc.addChild("on", JSON_BOOL).setBool(true);
    JsonNode list = doc.addChild("items", JSON_ARRAY);
    for (int k = 0; k < 300; ++k) list.addChild("", JSON_INT).setInt(k * 7);  // spans many blocks
    JsonNode inner = list.addChild("", JSON_OBJECT);
    // A null member is still a member: it must come back with type JSON_NULL and not as missing.
    inner.addChild("deep", JSON_NULL);

    JsonDocument back(doc.toString());
    ASSERT_FALSE(back.failed());
    EXPECT_EQ(back.child("name").getString(), "Zed");
    EXPECT_EQ(back.child("level").getInt(), 12);
    EXPECT_TRUE(back.child("on").getBool());
    // The 300 numbers and the object appended after them.
    EXPECT_EQ(back.child("items").childCount(), 301);
    // The last number, 2093, lies far from the start of the list, so its place and value confirm
    // the order across blocks.
    EXPECT_EQ(back.child("items").at(299).getInt(), 299 * 7);
    EXPECT_EQ(back.child("items").at(300).child("deep").type(), JSON_NULL);
    EXPECT_EQ(back.toString(), doc.toString());
}

}  // namespace
