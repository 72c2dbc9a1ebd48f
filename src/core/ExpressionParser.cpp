/*
 * Reads a condition from left to right in one pass, with a position that all the methods share and
 * advance. An operator loop asks for one primary at a time, and a primary is a negation, a group
 * or a three-token comparison. A group runs the same loop again on the same operator stack, above
 * its own bottom marker. Errors travel as exceptions to the nearest evaluation, which puts the
 * stack and depth back.
 */
#include "core/ExpressionParser.h"

#include <cerrno>
#include <cstdlib>

namespace {
bool isWhiteSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string lowerAscii(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// A base-10 reading with optional leading white space and sign that consumes the whole text.
bool readWholeInteger(const std::string& s, long long& value) {
    if (s.empty()) {
        value = 0;
        return true;
    }
    const char* begin = s.c_str();
    char* end = nullptr;
    errno = 0;
    value = std::strtoll(begin, &end, 10);
    // Trailing characters make the text non-numeric: "12" reads as 12, but "12a" is compared as
    // bytes.
    return end != begin && end == begin + s.size();
}
}  // namespace

int compareValues(const std::string& a, const std::string& b) {
    long long x = 0, y = 0;
    // Both sides must be numbers: "10" is above "9", while "10a" is below "9" because '1' sorts
    // before '9'.
    if (readWholeInteger(a, x) && readWholeInteger(b, y)) return x < y ? -1 : (x > y ? 1 : 0);
    // std::string::compare orders by char_traits<char>, which compares as unsigned char
    int c = a.compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

ExpressionParser::ExpressionParser(SymbolResolver* resolver) : m_resolver(resolver) {}

void ExpressionParser::skipWhiteSpace() {
    while (!atEnd() && isWhiteSpace(m_text[m_position])) ++m_position;
}

bool ExpressionParser::evaluate() {
    const size_t stackSize = m_stack.size();
    const int depth = m_depth;
    try {
        return evaluateNested();
    } catch (const ParserException&) {
        // Drops only what this evaluation pushed, so an enclosing group finds its own entries
        // intact.
        m_stack.resize(stackSize);
        m_depth = depth;
        return false;
    }
}

// Operator precedence over an explicit stack; both sides of every operator are evaluated.
bool ExpressionParser::evaluateNested() {
    // The bottom marker has precedence 0, so unwinding ends here and never reaches an outer
    // group's entries.
    m_stack.push_back({OpNone, 0, false});
    while (true) {
        bool current = parsePrimary();
        skipWhiteSpace();
        Op op = OpNone;
        int precedence = 0;
        if (!atEnd() && m_text[m_position] == '*') {
            op = OpAnd;
            precedence = 2;
            ++m_position;
        } else if (!atEnd() && m_text[m_position] == '|') {
            op = OpOr;
            precedence = 1;
            ++m_position;
        }
        // Applies waiting operators that bind at least as tightly as the new one. For true | false
        // * true, the "*" (2) does not pop the "|" (1); at the end, precedence 0 pops "*" to
        // false, then "|" to true, then the marker, and returns.
        while (precedence <= m_stack.back().precedence) {
            const Entry top = m_stack.back();
            m_stack.pop_back();
            if (top.op == OpNone) return current;
            current = top.op == OpAnd ? (top.left && current) : (top.left || current);
        }
        m_stack.push_back({op, precedence, current});
    }
}

bool ExpressionParser::parsePrimary() {
    skipWhiteSpace();
    if (atEnd()) return parseComparison();
    const char c = m_text[m_position];
    if (c == '!' || c == '(') {
        if (m_depth >= kMaxDepth) throw ParserException();
        ++m_depth;
        ++m_position;
        bool value;
        if (c == '!') {
            // Negates just the next primary, so a following "*" or "|" applies to the negated
            // value.
            value = !parsePrimary();
        } else {
            value = evaluate();
            skipWhiteSpace();
            if (atEnd() || m_text[m_position] != ')') throw ParserException();
            ++m_position;
        }
        --m_depth;
        return value;
    }
    return parseComparison();
}

std::string ExpressionParser::readToken() {
    // Only white space and ")" end a token, so operands and operators need spaces between them:
    // "a==b" is one token.
    const uint32_t start = m_position;
    while (!atEnd() && !isWhiteSpace(m_text[m_position]) && m_text[m_position] != ')') ++m_position;
    std::string token = m_text.substr(start, m_position - start);
    skipWhiteSpace();
    // The resolved text stays one token even if it contains spaces.
    if (!token.empty() && token[0] == '$' && m_resolver) token = m_resolver->resolve(token);
    return token;
}

bool ExpressionParser::parseComparison() {
    skipWhiteSpace();
    const std::string left = lowerAscii(readToken());
    const std::string op = readToken();
    const std::string right = lowerAscii(readToken());
    if (op == "==" || op == "=") return left == right;
    if (op == "!=") return left != right;
    if (op == "@") return left.find(right) != std::string::npos;
    if (op == "!@") return left.find(right) == std::string::npos;
    if (op == ">") return compareValues(left, right) > 0;
    if (op == "<") return compareValues(left, right) < 0;
    if (op == ">=") return compareValues(left, right) >= 0;
    if (op == "<=") return compareValues(left, right) <= 0;
    return false;
}
