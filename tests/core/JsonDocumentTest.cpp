/*
 * Pins down what the JSON parser accepts, the tree it builds, and the message, byte offset and
 * line it gives on failure. Most tests build a document from a literal text, then either read its
 * error fields or flatten and walk the resulting tree. Several repeat one small text with a
 * growing prefix or run, because scanning works on blocks of bytes and the edge cases depend on
 * where a byte falls in a block. The last test leaves parsing aside and checks how a block
 * allocator hands out memory, text copies and blank values.
 */
#include "core/JsonDocument.h"
#include "core/JsonNode.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

// A type-tagged picture of a tree: {a=i1 b=[f1.5 s'x'] c=b1 d=null}; bytes outside printable
// ASCII in strings show as \xHH.
std::string describe(const JsonNode& n) {
    // The handle must hold a value, since the type is read through it without a check.
    const JsonValue* v = n.value();
    std::string out;
    if (n.hasName()) out += n.name() + "=";
    char buf[64];
    switch (v->type) {
        case JSON_OBJECT:
        case JSON_ARRAY: {
            out += v->type == JSON_OBJECT ? '{' : '[';
            bool first = true;
            for (JsonNode c : n.children()) {
                if (!first) out += ' ';
                first = false;
                out += describe(c);
            }
            out += v->type == JSON_OBJECT ? '}' : ']';
            break;
        }
        case JSON_INT: out += "i" + std::to_string(v->intValue); break;
        case JSON_FLOAT:
            // %g keeps six significant digits and names the special values, so 1e39 shows as finf,
            // a negative zero as f-0 and 1.5e2 as f150.
            std::snprintf(buf, sizeof buf, "f%g", static_cast<double>(v->floatValue));
            out += buf;
            break;
        // Booleans are stored in intValue, not in a field of their own.
        case JSON_BOOL: out += v->intValue ? "b1" : "b0"; break;
        case JSON_NULL: out += "null"; break;
        case JSON_STRING:
            out += "s'";
            for (const char* p = v->stringValue; p && *p; ++p) {
                // Without the unsigned cast, a platform with signed char would sign-extend 0xC3
                // and print it as \xFFFFFFC3.
                auto c = static_cast<unsigned char>(*p);
                if (c >= 0x20 && c < 0x7F) {
                    out += static_cast<char>(c);
                } else {
                    // The hex digits come out in upper case, so the expected trees must spell them
                    // that way: \x0A, not \x0a.
                    std::snprintf(buf, sizeof buf, "\\x%02X", c);
                    out += buf;
                }
            }
            out += "'";
            break;
        default: out += "?"; break;
    }
    return out;
}

std::string describe(JsonDocument& doc) { return describe(doc.rootNode()); }

// The first and last children of the root.
JsonValue* firstOf(JsonDocument& doc) { return doc.rootNode().firstChild().value(); }
// Walks the sibling chain to its end; a root without children gives null.
JsonValue* lastOf(JsonDocument& doc) {
    JsonValue* last = nullptr;
    for (JsonNode c : doc.rootNode().children()) last = c.value();
    return last;
}

// One row of the grammar table. A non-null error means the text must fail; otherwise it must
// parse, and a null tree then means that its shape is not compared.
struct ParseCase {
    std::string text;
    const char* tree;   // describe() of the root when it parses
    const char* error;  // else the message
    std::size_t position = 0;
    // Counts from 1 in failures; 0 is what a successful parse reports.
    int line = 0;
};

ParseCase ok(std::string text, const char* tree) { return {std::move(text), tree, nullptr}; }
// The line defaults to 1 because few of the failing texts contain a line feed.
ParseCase bad(std::string text, const char* error, std::size_t position, int line = 1) {
    return {std::move(text), nullptr, error, position, line};
}

// Each row is parsed on its own. Among the less obvious results, integers wrap modulo 2^32 instead
// of failing: 4294967297 is 2^32 + 1 and reads as 1, and 2147483648 becomes -2147483648. Floats
// overflow to infinity and underflow to zero. Duplicate names are both kept, in order.
TEST(JsonDocument, ParsesTheGrammarAndReportsExactErrors) {
    // Opening brackets with no closing ones. The first bracket over the limit has offset
    // kJsonMaxDepth, as offsets start at zero, and the parser must stop there instead of reading
    // on to complain about the missing closers.
    const std::string deep(100000, '[');
    const ParseCase cases[] = {
        // roots
        ok("", "{}"),
        ok("{}", "{}"),
        ok("[]", "[]"),
        ok("{\"a\":1,\"b\":[1.5,\"x\"],\"c\":true,\"d\":null}", "{a=i1 b=[f1.5 s'x'] c=b1 d=null}"),
        ok("[1]\t\r\n ", "[i1]"),
        bad(" {}", "Unexpected character", 0),
        bad("\n{}", "Unexpected character", 0),
        bad("{}{}", "Second root. Only one root allowed", 3),
        bad("[] \n [1]", "Second root. Only one root allowed", 6, 2),
        bad("5", "Unexpected character", 0),
        bad("\"x\"", "Unexpected character", 0),
        bad("true", "Unexpected character", 0),
        bad("{} ,", "Unexpected character", 3),
        // lenient separators
        ok("[1,2,]", "[i1 i2]"),
        ok("[1 2\n3]", "[i1 i2 i3]"),
        ok("{\"a\"=1;\"b\"=2}", "{a=i1 b=i2}"),
        ok("{\"a\" 1 \"b\"[]}", "{a=i1 b=[]}"),
        ok("[,,1,,]", "[i1]"),
        ok("{\"a\":1,\"a\":2}", "{a=i1 a=i2}"),
        ok("{1 \"x\"}", "{i1}"),  // an unnamed member; then a name that never gets its value
        ok("{\"k\" : \"v\" : \"w\"}", "{k=s'v'}"),
        // a name still waiting when its object closes names the next value outside it
        ok("[{\"x\"} 1]", "[{} x=i1]"),
        ok("[{\"a\":{\"x\"}} [2]]", "[{a={}} x=[i2]]"),
        ok("{\"k\":[{\"x\"}],\"y\":3}", "{k=[{}] x=s'y' i3}"),
        ok("[[{\"x\"}]]", "[[{}]]"),
        bad("[:]", "Unexpected character", 1),
        bad("[1=2]", "Bad integer number", 1),  // "=" does not end a number
        ok("{\"a\" : 1 =}", "{a=i1}"),  // "=" stands for ":" anywhere in an object
        // numbers
        ok("[0,-7]", "[i0 i-7]"),
        ok("[-]", "[i0]"),
        ok("[007]", "[i7]"),
        ok("[2147483647,2147483648,-2147483648]", "[i2147483647 i-2147483648 i-2147483648]"),
        ok("[4294967297,-4294967297]", "[i1 i-1]"),
        ok("[99999999999999999999999]", "[i-159383553]"),
        ok("[1.5e2,1.5E+2,15e-1,-.5,5.,1e,-e]", "[f150 f150 f1.5 f-0.5 f5 f1 f-0]"),
        ok("[1e38,1e39,1e-46]", "[f1e+38 finf f0]"),
        ok("[1e99999999999999999999,-1e-99999999999999999999]", "[finf f-0]"),
        bad("[12a]", "Bad integer number", 1),
        bad("[1-2]", "Bad integer number", 1),
        bad("[0x10]", "Bad integer number", 1),
        bad("[--1]", "Bad integer number", 1),
        bad("[1.5.5]", "Bad float number", 1),
        bad("[1e5e]", "Bad float number", 1),
        bad("[ 2, 1.5x]", "Bad float number", 5),
        bad("[+1]", "Unexpected character", 1),
        bad("[.5]", "Unexpected character", 1),
        // keywords
        ok("[null,true,false]", "[null b1 b0]"),
        ok("[truefalse]", "[b1 b0]"),
        bad("[truex]", "Unexpected character", 5),
        bad("[nul]", "Unknown identifier", 1),
        bad("[fals", "Unknown identifier", 1),
        bad("[n", "Unknown identifier", 1),
        bad("[x]", "Unexpected character", 1),
        bad("[\xC3\xA9]", "Unexpected character", 1),
        // strings
        ok("[\"\\\"\\\\\\/\\b\\f\\n\\r\\t\"]", "[s'\"\\/\\x08\\x0C\\x0A\\x0D\\x09']"),
        ok("[\"\\u0041\\u00e9\\u00E9\\u20AC\"]", "[s'A\\xC3\\xA9\\xC3\\xA9\\xE2\\x82\\xAC']"),
        ok("[\"\\ud83d\\ude00\"]", "[s'\\xED\\xA0\\xBD\\xED\\xB8\\x80']"),
        ok("[\"\xD0\xB6\xF0\x9F\x98\x80\"]", "[s'\\xD0\\xB6\\xF0\\x9F\\x98\\x80']"),
        ok("[\"\"]", "[s'']"),
        // bytes from 0x80 up are text as they stand, whether they make valid UTF-8 or not
        ok("[\"\x80\xBF\xC0\xAF\xE2\x82\xF8\xFF\xED\xA0\x80\"]", "[s'\\x80\\xBF\\xC0\\xAF\\xE2\\x82\\xF8\\xFF\\xED\\xA0\\x80']"),
        ok("{\"\\u006ey\":\"a\\u0000b\"}", "{ny=s'a'}"),
        bad("[\"ab\ncd\"]", "Control characters not allowed in strings", 2),
        bad("[\"ok\",\"a\tb\"]", "Control characters not allowed in strings", 7),
        bad("[\"a\\u12g4\"]", "Bad unicode codepoint", 3),
        bad("[\"a\\u12\"]", "Bad unicode codepoint", 3),
        bad("[\"a\\u", "Bad unicode codepoint", 3),
        bad("[\"ab\\x\"]", "Unrecognized escape sequence", 2),
        bad("[\"ab\\", "Unrecognized escape sequence", 2),
        bad("[\"abc", "Not all objects/arrays have been properly closed", 5),
        // brackets
        bad("[", "Not all objects/arrays have been properly closed", 1),
        bad("{\"a\":[1,2]\n", "Not all objects/arrays have been properly closed", 11, 2),
        bad("]", "Mismatch closing brace/bracket", 0),
        bad("[}", "Mismatch closing brace/bracket", 1),
        bad("{]", "Mismatch closing brace/bracket", 1),
        bad("[]]", "Mismatch closing brace/bracket", 2),
        // lines: escapes of line feeds do not count, raw line feeds do
        bad("[\"a\\nb\",\n\"c\\n\",\n x]", "Unexpected character", 17, 3),
        bad("[\"\\u000a\",\r\n x]", "Unexpected character", 13, 2),
        // nesting
        ok(std::string(kJsonMaxDepth, '[') + std::string(kJsonMaxDepth, ']'), nullptr),
        bad(deep, "Nesting too deep", kJsonMaxDepth),
    };
    for (const auto& c : cases) {
        JsonDocument doc(c.text);
        // Keeps the very long nesting texts from flooding the log when a check fails.
        const std::string shown = c.text.size() > 60 ? c.text.substr(0, 60) + "..." : c.text;
        if (c.error) {
            // A failed parse exposes no partial tree, even when the error comes after complete
            // values, as in "{}{}".
            EXPECT_EQ(doc.root(), nullptr) << shown;
            ASSERT_TRUE(doc.failed()) << shown;
            EXPECT_STREQ(doc.errorDescription(), c.error) << shown;
            EXPECT_EQ(doc.errorPosition(), c.position) << shown;
            EXPECT_EQ(doc.errorLine(), c.line) << shown;
        } else {
            // The description is streamed only if this check fails, and then there is an error to
            // describe.
            EXPECT_FALSE(doc.failed()) << shown << ": " << doc.errorDescription() << " at " << doc.errorPosition();
            EXPECT_EQ(doc.errorDescription(), nullptr);
            EXPECT_EQ(doc.errorLine(), 0);
            // Has to be an assertion, not an expectation, because describe() reads through the
            // root.
            ASSERT_NE(doc.root(), nullptr) << shown;
            // The row nested exactly to the limit has no tree: it is enough that the last
            // permitted depth still parses.
            if (c.tree) {
                EXPECT_EQ(describe(doc), c.tree) << shown;
            }
        }
    }
}

TEST(JsonDocument, StringEndsAreFoundAtEveryOffset) {
    // strings are scanned several bytes at a time: the stop byte may fall anywhere in a word
    for (std::size_t k = 0; k < 20; ++k) {
        // 0xA2 is '"' (0x22) and 0xDC is '\\' (0x5C) with the top bit set. A word-wide comparison
        // that loses that bit would end the string too early, and the 0xDC right before the
        // closing quote could be taken for an escape.
        const std::string body = std::string(k, 'a') + "\xC2\xA2\xDC";  // high bytes that look like '"' and '\\'
        JsonDocument plain("[\"" + body + "\"]");
        ASSERT_FALSE(plain.failed()) << k;
        EXPECT_EQ(std::string(firstOf(plain)->stringValue), body) << k;

        // The same body on both sides of an escape, so the scan that resumes after it meets the
        // lookalike bytes too.
        JsonDocument escaped("[\"" + body + "\\n" + body + "\"]");
        ASSERT_FALSE(escaped.failed()) << k;
        EXPECT_EQ(std::string(firstOf(escaped)->stringValue), body + "\n" + body) << k;

        JsonDocument control("[\"" + body + "\x1F\"]");
        EXPECT_STREQ(control.errorDescription(), "Control characters not allowed in strings") << k;
        // The offset stays at 2 whatever k is, because the error names the start of the string's
        // contents and not the control byte.
        EXPECT_EQ(control.errorPosition(), 2u) << k;

        JsonDocument open("[\"" + body);
        EXPECT_STREQ(open.errorDescription(), "Not all objects/arrays have been properly closed") << k;
        // The bracket and the opening quote add two bytes: for k = 0 the body has three, and the
        // error lies at 5, the end of the text.
        EXPECT_EQ(open.errorPosition(), body.size() + 2) << k;
    }
}

TEST(JsonDocument, TreeLinksChildrenSiblingsAndLastChild) {
    JsonDocument doc("{\"a\":[1,2,3],\"b\":{}}");
    JsonNode root = doc.rootNode();
    ASSERT_NE(root.value(), nullptr);
    // The root stands alone, so a walk over siblings must end at it at once.
    EXPECT_TRUE(root.nextSibling().isNull());
    EXPECT_EQ(root.childCount(), 2);
    JsonNode a = root.firstChild();
    EXPECT_EQ(a.name(), "a");
    // Comparing value pointers shows that lookup by name and the child and sibling links reach the
    // same node, not equal copies.
    EXPECT_EQ(a.value(), root.child("a").value());
    EXPECT_EQ(a.nextSibling().value(), root.child("b").value());
    EXPECT_TRUE(a.nextSibling().nextSibling().isNull());
    ASSERT_EQ(a.childCount(), 3);
    JsonNode last = a.at(2);
    EXPECT_EQ(last.getInt(), 3);
    EXPECT_EQ(a.at(1).nextSibling().value(), last.value());
    EXPECT_TRUE(last.nextSibling().isNull());
    // An index equal to the count gives a null handle and does not run on into whatever is stored
    // after the last element.
    EXPECT_TRUE(a.at(3).isNull());
    EXPECT_TRUE(root.child("b").firstChild().isNull());
    EXPECT_EQ(root.child("b").childCount(), 0);
}

TEST(JsonDocument, ZeroByteEndsTheText) {
    // The length is given because the literal would otherwise be cut at its zero byte: 3 + 1 + 3 =
    // 7. If the parser read past the zero, the second array would raise the error about a second
    // root.
    JsonDocument doc(std::string("[1]\0[2]", 7));
    EXPECT_FALSE(doc.failed());
    EXPECT_EQ(describe(doc), "[i1]");
}

TEST(JsonDocument, HugeInputsFailFast) {
    // a long exponent and deep nesting must neither spin nor exhaust the stack
    std::string longExponent = "[1e" + std::string(1 << 20, '9') + "]";
    // About a million braces. With one stack frame for each level and no limit this could overflow
    // the stack.
    std::string unclosed(1 << 20, '{');
    // A steady clock, so that an adjustment of the system time cannot spoil the measurement.
    auto start = std::chrono::steady_clock::now();
    JsonDocument a(longExponent);
    JsonDocument b(unclosed);
    auto took = std::chrono::steady_clock::now() - start;
    // A huge exponent is not an error; the number simply goes to infinity.
    EXPECT_FALSE(a.failed());
    EXPECT_STREQ(b.errorDescription(), "Nesting too deep");
    // A generous bound for both parses together, meant to catch work that grows with the
    // exponent's value and not to measure speed.
    EXPECT_LT(took, std::chrono::seconds(2));
}

TEST(JsonDocument, DecimalsReadTheSameWithAndWithoutAnExponent) {
    // common decimals take a quicker path than ones with an exponent; "e0" scales by nothing
    for (const char* token : {"0.5", "-0.25", "3.14159", "1234567.125", "-9999999.9", "12345678.5", "0.000001",
                              "100.", "-.5", "7.0000001", "16777217.0", "0.1234567891234"}) {
        JsonDocument plain(std::string("[") + token + "]");
        // Turns 0.5 into 0.5e0, which has the same value but must take the slower path.
        JsonDocument scaled(std::string("[") + token + "e0]");
        ASSERT_NE(plain.root(), nullptr) << token;
        ASSERT_NE(scaled.root(), nullptr) << token;
        // Holds for "100." as well: the point alone makes the number a float, even with no digits
        // after it.
        EXPECT_EQ(firstOf(plain)->type, JSON_FLOAT) << token;
        // Compared exactly, not within a tolerance, so both paths must round alike. 16777217.0 is
        // a telling case: it is 2^24 + 1, the first whole number a float cannot represent.
        EXPECT_EQ(firstOf(plain)->floatValue, firstOf(scaled)->floatValue) << token;
    }
}

TEST(JsonDocument, TextAfterEscapesMovesDownWhole) {
    // runs of every length after one or more escapes (which shrink the text by 1 to 4 bytes)
    for (const char* escape : {"\\n", "\\u00e9", "\\u4e2d\\t"}) {
        JsonDocument alone(std::string("[\"") + escape + "\"]");
        // The expected text is built from the parser's own decoding of the escape. Whether an
        // escape decodes correctly is the grammar table's concern; here it is the text around it.
        const std::string decodedEscape = firstOf(alone)->stringValue;
        for (int run = 0; run < 20; ++run) {
            std::string text, expected;
            for (int i = 0; i < 6; ++i) {
                text += escape + std::string(static_cast<std::size_t>(run), static_cast<char>('a' + i));
                expected += decodedEscape + std::string(static_cast<std::size_t>(run), static_cast<char>('a' + i));
            }
            // The second member shows that parsing goes on from the right byte after the string
            // has been shortened.
            JsonDocument doc("{\"k\":\"" + text + "\",\"next\":1}");
            ASSERT_NE(doc.root(), nullptr) << escape << run;
            EXPECT_EQ(std::string(firstOf(doc)->stringValue), expected) << escape << run;
            EXPECT_EQ(lastOf(doc)->intValue, 1) << escape << run;
        }
    }
}

TEST(JsonDocument, EveryStopByteIsFoundAtEveryPositionOfABlock) {
    // Strings are scanned in blocks of up to sixteen bytes, both before the first escape and
    // while the text after one moves down (by 1, 4, 9 and 20 bytes here, so that the moved bytes
    // go out one by one, eight at once or a whole block at once). The byte that ends the plain
    // run falls at every position of two blocks; the run holds multi-byte UTF-8 that straddles
    // the blocks' edges, cut anywhere (bytes from 0x80 up are text, valid UTF-8 or not).
    struct Lead {
        const char* raw;
        const char* decoded;
    };
    const Lead leads[] = {{"", ""},
                          {"\\n", "\n"},
                          {"\\u00e9", "\xC3\xA9"},
                          {"\\u00e9\\u00e9\\n", "\xC3\xA9\xC3\xA9\n"},
                          {"\\u0041\\u0042\\u0043\\u0044", "ABCD"}};
    // Grows by 12 bytes a round to exactly 48, more than the longest run taken from it (34). The
    // literal is split before the c because a hex escape takes in every hex digit that follows,
    // and \xA9c would be one escape.
    std::string plain;
    while (plain.size() < 48) plain += "ab\xC3\xA9" "c\xE2\x82\xAC" "\xF0\x9F\x98\x80";
    struct Stop {
        const char* name;
        std::string raw;      // what follows the run inside the string
        std::string decoded;  // what it decodes to, when the string parses
        // Null marks a stop that parses. The string is then compared with the lead, the run and
        // the decoded stop joined together.
        const char* error;    // else the message (at the string's first byte)
    };
    const Stop stops[] = {
        {"quote", "", "", nullptr},
        {"backslash", "\\tz", "\tz", nullptr},
        {"escaped quote", "\\\"", "\"", nullptr},
        {"unicode escape", "\\u20AC", "\xE2\x82\xAC", nullptr},
        {"control 0x01", "\x01", "", "Control characters not allowed in strings"},
        {"control 0x1F", "\x1F", "", "Control characters not allowed in strings"},
        {"line feed", "\n", "", "Control characters not allowed in strings"},
        {"tab", "\t", "", "Control characters not allowed in strings"},
    };
    // Lengths 0 to 34 put the stop at each position of two 16-byte blocks and a little beyond, for
    // each of the five leads.
    for (const Lead& lead : leads)
        for (std::size_t n = 0; n <= 34; ++n) {
            // May cut a multi-byte character in half, which is intended: the parser does not check
            // UTF-8.
            const std::string run = plain.substr(0, n);
            for (const Stop& stop : stops) {
                const std::string where = std::string(stop.name) + " after " + lead.raw + " and " + std::to_string(n);
                // The stop is followed by a closing quote and two more elements, so a scan that
                // overshoots or stops short damages what the checks below read.
                JsonDocument doc(std::string("[\"") + lead.raw + run + stop.raw + "\",\"next\",7]");
                if (stop.error) {
                    EXPECT_STREQ(doc.errorDescription(), stop.error) << where;
                    // Still the start of the string's contents, even when escapes before the
                    // control byte have already been decoded.
                    EXPECT_EQ(doc.errorPosition(), 2u) << where;
                    continue;
                }
                ASSERT_NE(doc.root(), nullptr) << where << ": " << doc.errorDescription();
                EXPECT_EQ(std::string(firstOf(doc)->stringValue), lead.decoded + run + stop.decoded) << where;
                EXPECT_EQ(std::string(doc.rootNode().at(1).value()->stringValue), "next") << where;
                EXPECT_EQ(lastOf(doc)->intValue, 7) << where;
            }
            // the text ends inside the string: at the zero byte, or at one in the middle
            const std::string open = std::string("[\"") + lead.raw + run;
            JsonDocument atEnd(open);
            EXPECT_STREQ(atEnd.errorDescription(), "Not all objects/arrays have been properly closed") << lead.raw << n;
            EXPECT_EQ(atEnd.errorPosition(), open.size()) << lead.raw << n;
            // A closing quote and bracket follow the zero, yet the error must be the same distance
            // in as at a true end. The zero is added through a counted string, as a plain "\0"
            // literal would append nothing.
            JsonDocument atZero(open + std::string(1, '\0') + "\"]");
            EXPECT_EQ(atZero.errorPosition(), open.size()) << lead.raw << n;
        }
}

TEST(JsonDocument, BlanksOfEveryLengthAreSkippedAndTheirLinesCounted) {
    // runs of spaces are taken several at a time; any other blank one by one
    for (const char* unit : {" ", "\n", "\t", "\r\n", "\n   ", " \t"}) {
        int unitLines = 0;
        // Only line feeds count, so "\r\n" is one line and a tab none.
        for (const char* c = unit; *c; ++c) unitLines += *c == '\n';
        for (int count = 0; count < 20; ++count) {
            std::string blanks;
            for (int i = 0; i < count; ++i) blanks += unit;
            const std::string where = std::string("'") + unit + "' x " + std::to_string(count);
            // Blanks go into each gap between tokens and after the root, but not before it, where
            // the grammar table has them as an error.
            JsonDocument good("{" + blanks + "\"a\"" + blanks + ":" + blanks + "1" + blanks + "," + blanks + "\"b\"" +
                              blanks + "[" + blanks + "true" + blanks + "]" + blanks + "}" + blanks);
            ASSERT_NE(good.root(), nullptr) << where << ": " << good.errorDescription();
            EXPECT_EQ(describe(good), "{a=i1 b=[b1]}") << where;

            const std::string before = "[1" + blanks + "," + blanks + "2" + blanks + "," + blanks;
            JsonDocument bad(before + "x]");
            EXPECT_STREQ(bad.errorDescription(), "Unexpected character") << where;
            EXPECT_EQ(bad.errorPosition(), before.size()) << where;
            EXPECT_EQ(bad.errorLine(), 1 + 4 * count * unitLines) << where;
        }
    }
}

TEST(JsonDocument, NamesAndStringsOutliveTheParsedText) {
    // more distinct names than the document copies once each, and names repeated in every record
    std::string text = "{";
    for (int i = 0; i < 1200; ++i) text += "\"key" + std::to_string(i) + "\":\"v" + std::to_string(i) + "\",";
    // The records added below each end in a comma, including the last; the parser lets a trailing
    // separator pass.
    text += "\"list\":[";
    for (int i = 0; i < 300; ++i) text += "{\"id\":" + std::to_string(i) + ",\"name\":\"n" + std::to_string(i) + "\"},";
    text += "]}";
    JsonDocument doc(text);
    ASSERT_NE(doc.root(), nullptr) << doc.errorDescription();
    int i = 0;
    const JsonNode list = doc.child("list");
    // Follows the sibling links from the first key up to the list, the last member, so i must end
    // at 1200 if none was lost or doubled.
    for (JsonNode v = doc.rootNode().firstChild(); v.value() != list.value(); v = v.nextSibling(), ++i) {
        // Guards against a chain that ends before the list: going on would dereference a null
        // value.
        ASSERT_FALSE(v.isNull()) << i;
        EXPECT_EQ(v.name(), "key" + std::to_string(i));
        EXPECT_EQ(std::string(v.value()->stringValue), "v" + std::to_string(i));
    }
    EXPECT_EQ(i, 1200);
    i = 0;
    for (JsonNode r = list.firstChild(); r; r = r.nextSibling(), ++i) {
        ASSERT_EQ(r.childCount(), 2) << i;
        EXPECT_EQ(r.firstChild().name(), "id");
        EXPECT_EQ(r.firstChild().value()->intValue, i);
        EXPECT_EQ(r.at(1).value(), nullptr);  // an object's members are not elements
        EXPECT_EQ(r.firstChild().nextSibling().name(), "name");
        EXPECT_EQ(std::string(r.firstChild().nextSibling().value()->stringValue), "n" + std::to_string(i));
        EXPECT_TRUE(r.firstChild().nextSibling().nextSibling().isNull());
    }
    EXPECT_EQ(i, 300);
}

TEST(BlockAllocator, CarvesConsecutivelyAndGivesLargeRequestsTheirOwnBlock) {
    // The block size is 1024, so the first small requests fit in one block and the 5000-byte one
    // cannot.
    BlockAllocator a(1024);
    auto* p1 = static_cast<char*>(a.allocate(10));
    auto* p2 = static_cast<char*>(a.allocate(10));
    // With no alignment asked for, requests are packed without padding.
    EXPECT_EQ(p2, p1 + 10);
    // Twenty bytes are taken by now. In a block that begins on a multiple of eight, this request
    // has to skip from offset 20 to 24.
    auto* aligned = static_cast<char*>(a.allocate(8, 8));
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(aligned) % 8, 0u);
    auto* big = static_cast<char*>(a.allocate(5000));
    std::memset(big, 1, 5000);  // ASan checks that it is all ours
    auto* after = static_cast<char*>(a.allocate(10));
    EXPECT_NE(after, p2 + 10);  // the old head is not used again
    char* text = a.copyText("abc");
    EXPECT_STREQ(text, "abc");
    // Comes right after a 4-byte text, so the allocator has to align the value itself.
    JsonValue* v = a.newValue(JSON_ARRAY);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(v) % alignof(JsonValue), 0u);
    EXPECT_EQ(v->type, JSON_ARRAY);
    // A new value must start out empty in these fields whatever its type, or code that walks
    // children or reads text would follow leftover pointers.
    EXPECT_EQ(v->children, nullptr);
    EXPECT_EQ(v->count, 0u);
    EXPECT_EQ(v->stringValue, nullptr);
}

}  // namespace
