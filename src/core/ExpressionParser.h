#pragma once
// Evaluates the small boolean conditions that data files carry ("show_if", "create_if", "start_if",
// the game list's "unlocked_if"): comparisons of two operands joined by "!", "*" (and), "|" (or) and
// parentheses. Evaluation never fails; a malformed condition is false.

#include <cstdint>
#include <deque>
#include <exception>
#include <string>

// Answers the operands that begin with "$".
class SymbolResolver {
public:
    virtual ~SymbolResolver() = default;
    virtual std::string resolve(const std::string& symbol) = 0;
};

// Thrown when a parenthesis is not closed (or nesting runs deeper than kMaxDepth); caught inside the
// parser and never leaves it.
class ParserException : public std::exception {
public:
    const char* what() const noexcept override { return "ParserException"; }
};

class ExpressionParser {
public:
    // Deeper nesting of "!" and "(" makes the condition false instead of exhausting the stack.
    static constexpr int kMaxDepth = 200;

    // resolver: not owned, may be null (symbols then stay as written, "$" included).
    explicit ExpressionParser(SymbolResolver* resolver = nullptr);

    // To evaluate a condition: set the text, set the position to 0, call evaluate. The parser may be
    // reused that way.
    void setText(const std::string& text) { m_text = text; }
    const std::string& text() const { return m_text; }
    void setPosition(uint32_t position) { m_position = position; }
    uint32_t position() const { return m_position; }

    // Evaluates a condition from the current position; false when it is malformed.
    bool evaluate();

    // Convenience: evaluates the whole text from its start.
    bool evaluate(const std::string& text) {
        setText(text);
        setPosition(0);
        return evaluate();
    }

private:
    enum Op { OpNone = 0, OpAnd = 1, OpOr = 2 };
    struct Entry {
        Op op;
        int precedence;
        bool left;
    };

    bool evaluateNested();
    bool parsePrimary();
    bool parseComparison();
    std::string readToken();
    void skipWhiteSpace();
    bool atEnd() const { return m_position >= m_text.size(); }

    std::string m_text;
    uint32_t m_position = 0;
    SymbolResolver* m_resolver;  // not owned, may be null
    std::deque<Entry> m_stack;
    int m_depth = 0;  // nesting of "!" and "(" being read
};

// Orders two operands: numerically when both read wholly as decimal integers (the empty text is 0),
// else byte-wise as unsigned bytes. Negative, zero or positive like strcmp.
int compareValues(const std::string& a, const std::string& b);
