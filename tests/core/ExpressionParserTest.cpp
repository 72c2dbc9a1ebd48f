/*
 * Conditions given as text are run through one ExpressionParser and the answer is compared with a
 * fixed result; incomplete or badly nested text is expected to give false. Symbols starting with a
 * dollar sign go through a SymbolResolver, played here by a map that also logs what it was asked,
 * so tests can check which symbols were looked up and in what order. The remaining tests cover
 * state kept between calls: the text position, reuse after a failed condition and the nesting
 * limit. The ordering rule behind the comparison operators is also tested directly through
 * compareValues.
 */
#include "core/ExpressionParser.h"

#include <gtest/gtest.h>

#include <map>

namespace {
// Answers from a fixed map and logs each request before the lookup, so a symbol missing from the
// map is logged too and resolves to an empty string.
class MapResolver : public SymbolResolver {
public:
    std::map<std::string, std::string> values;
    std::vector<std::string> asked;
    std::string resolve(const std::string& symbol) override {
        asked.push_back(symbol);
        auto it = values.find(symbol);
        return it == values.end() ? std::string() : it->second;
    }
};
}  // namespace

TEST(ExpressionParser, EvaluatesConditionTable) {
    MapResolver resolver;
    resolver.values = {{"$config.level", "12"}, {"$device.getStore", "GLIMMERCHEST"}, {"$config.neg", "-3"},
                       {"$config.empty", ""}};
    ExpressionParser parser(&resolver);
    struct Row {
        const char* text;
        bool expected;
    };
    // All rows share one parser, so a row also fails if an earlier one leaves state behind.
    // Equality compares text, while the ordering operators compare numbers when both sides are
    // numeric: "+4 == 4" is false, yet "+4 >= 4" and "+4 <= 4" are both true. "10a" is no number,
    // so "10a > 9" compares bytes and is false because '1' sorts before '9'.
    const Row rows[] = {
        // empty and incomplete conditions
        {"", false},
        {"   ", false},
        {"$config.level", false},
        {"a ==", false},
        {"a == a", true},
        // every operator
        {"a = a", true},
        {"a == b", false},
        {"a != b", true},
        {"a != a", false},
        {"abcdef @ cde", true},
        {"abcdef @ xyz", false},
        {"abcdef !@ xyz", true},
        {"abcdef !@ bcd", false},
        {"abc ~ abc", false},
        {"abc === abc", false},
        // an empty right operand occurs in every text
        {"abc @ $config.empty", true},
        {"abc !@ $config.empty", false},
        // numeric against byte-wise ordering
        {"$config.level >= 9", true},
        {"$config.level > 9", true},
        {"12 < 9", false},
        {"abc > abd", false},
        {"abc < abd", true},
        {"ab < abc", true},
        {"abc <= abc", true},
        {"abd >= abc", true},
        {"10 > 9", true},
        {"10a > 9", false},
        {"$config.neg < 0", true},
        {"+4 == 4", false},
        {"+4 >= 4", true},
        {"+4 <= 4", true},
        {"$config.empty < 1", true},
        {"$config.empty >= 0", true},
        // bytes above 127 order after ASCII
        {"\xc3\xa9 > z", true},
        // both operands are lower-cased after resolution; the operator is not
        {"Yes == yes", true},
        {"YES = yes", true},
        {"$device.getStore == glimmerchest", true},
        // negation and parentheses
        {"!a == b", true},
        {"!a == a", false},
        {"!(a == a)", false},
        {"!(a == b)", true},
        {"!!a == a", true},
        {"(a == a)", true},
        {"((a == a))", true},
        {"( a == a ) * ( b == b )", true},
        {"(a == a", false},
        {"((a == a) | b == b", false},
        {"(a == a) * (b == b", false},
        // a stray ")" after a complete condition is ignored
        {"a == a )", true},
        // precedence and associativity
        {"a == a | b == c * c == d", true},   // A | (B * C) with A true
        {"a == b | b == b * c == c", true},   // A | (B * C) with B, C true
        {"a == b | b == b * c == d", false},  // A false, B * C false
        {"a == a * b == c | c == c", true},   // (A * B) | C
        {"a == b * b == b | c == d", false},
        {"a == a * b == b * c == c", true},
        {"a == b | a == b | c == c", true},
        {"(a == b | b == b) * c == d", false},
        // white space of every kind separates tokens
        {"a\t==\na", true},
        {"a\v==\f\ra", true},
        // an operand glued to its operator makes one token
        {"a==a", false},
        {"a== a", false},
        {"a ==a", false},
        {"a==a | b == b", false},
    };
    for (const auto& row : rows) EXPECT_EQ(parser.evaluate(row.text), row.expected) << "\"" << row.text << "\"";
}

TEST(ExpressionParser, SymbolsWithoutResolverStayAsWritten) {
    ExpressionParser parser(nullptr);
    EXPECT_TRUE(parser.evaluate("$config.level == $config.level"));
    // The right operand is a bare dollar sign, which is found inside the unresolved left text.
    EXPECT_TRUE(parser.evaluate("$config.level @ $"));
    EXPECT_FALSE(parser.evaluate("$config.level == config.level"));
}

TEST(ExpressionParser, ResolvesEveryDollarTokenAndOnlyThose) {
    MapResolver resolver;
    resolver.values = {{"$a", "1"}};
    ExpressionParser parser(&resolver);
    // The left side is already true, so the result holds although $b is unknown and resolves to
    // empty. The log then shows that the plain tokens 1 and x never reached the resolver.
    EXPECT_TRUE(parser.evaluate("$a == 1 | x == $b"));
    EXPECT_EQ(resolver.asked, (std::vector<std::string>{"$a", "$b"}));
}

// The left side alone decides both conditions, true before "|" and false before "*", yet the
// symbol on the right must still be asked for.
TEST(ExpressionParser, EvaluatesBothSidesWithoutShortCut) {
    MapResolver resolver;
    ExpressionParser parser(&resolver);
    EXPECT_TRUE(parser.evaluate("a == a | $x == 1"));
    EXPECT_FALSE(parser.evaluate("a == b * $y == 1"));
    EXPECT_EQ(resolver.asked, (std::vector<std::string>{"$x", "$y"}));
}

TEST(ExpressionParser, IsReusableAfterAnUnclosedParenthesis) {
    ExpressionParser parser;
    EXPECT_FALSE(parser.evaluate("((a == a) * (b == b"));
    EXPECT_TRUE(parser.evaluate("a == a * b == b"));
    EXPECT_FALSE(parser.evaluate("a == b | b == c"));
}

TEST(ExpressionParser, EvaluatesFromTheGivenPosition) {
    ExpressionParser parser;
    parser.setText("xx a == a");
    // Index 3 is the first "a" after "xx ". Evaluation then consumes the rest, so the position
    // ends at 9, the length of the text.
    parser.setPosition(3);
    EXPECT_TRUE(parser.evaluate());
    EXPECT_EQ(parser.position(), 9u);
}

TEST(ExpressionParser, CompareValuesOrdersNumbersAndTexts) {
    struct Row {
        const char* a;
        const char* b;
        int expected;
    };
    // "2" against "10" is numeric and gives -1, but "2" against "10x" falls back to bytes and
    // gives 1. An empty text counts as zero beside a number and sorts first beside other text.
    const Row rows[] = {
        {"2", "10", -1}, {"10", "2", 1},  {"007", "7", 0},  {"-1", "1", -1}, {" 5", "5", 0},
        {"2", "10x", 1}, {"abc", "abd", -1}, {"ab", "abc", -1}, {"", "0", 0},   {"", "a", -1},
    };
    for (const auto& r : rows) EXPECT_EQ(compareValues(r.a, r.b), r.expected) << r.a << " vs " << r.b;
}

TEST(ExpressionParser, NestingDeeperThanTheLimitIsFalseNotACrash) {
    ExpressionParser parser;
    const int n = ExpressionParser::kMaxDepth;
    EXPECT_TRUE(parser.evaluate(std::string(n - 1, '(') + "a == a" + std::string(n - 1, ')')));
    EXPECT_FALSE(parser.evaluate(std::string(100000, '(') + "a == a" + std::string(100000, ')')));
    // An even count of negations keeps "a == a" true, so this expectation also needs kMaxDepth to
    // be even.
    EXPECT_TRUE(parser.evaluate(std::string(n - 2, '!') + "a == a"));
    // An odd count of negations would turn the false "a == b" into true, so a false result can
    // only come from the depth limit.
    EXPECT_FALSE(parser.evaluate(std::string(100001, '!') + "a == b"));
    EXPECT_TRUE(parser.evaluate("a == a")) << "the parser is usable again";
}
