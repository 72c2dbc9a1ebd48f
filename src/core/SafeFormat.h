#pragma once
// printf-style filling of formats that come from data (localized texts above all), checked against
// the arguments the caller really has. A translator's "%n", a "%s" too many or a "%d" where the
// caller passes a text can never read a missing argument or write memory: such a placeholder is
// left in the text as written and the mismatch is logged.
//
// Accepted placeholders: "%%", and "%" [flags "-+ #0"] [width 0..99] ["." precision 0..99]
// [length modifiers, ignored] conversion, where the conversion fits the argument's kind:
//   d i u o x X c  an integer argument;   f F e E g G a A  a floating argument;   s  a text argument.
// Not accepted: "%n", "%p", "*" widths, positional "%1$s", unknown conversions.
// A placeholder of one of the conversions above stands for the next argument even when it does not
// fit it (so one bad placeholder does not shift the rest); the refused forms stand for none.
// Pure functions without state; safe from any thread.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

class FormatArg {
public:
    enum class Kind { Signed, Unsigned, Floating, Text };

    template <class T, std::enable_if_t<std::is_integral_v<T> && std::is_signed_v<T>, int> = 0>
    FormatArg(T value) : m_kind(Kind::Signed), m_signed(value) {}
    template <class T, std::enable_if_t<std::is_integral_v<T> && std::is_unsigned_v<T> && !std::is_same_v<T, bool>,
                                        int> = 0>
    FormatArg(T value) : m_kind(Kind::Unsigned), m_unsigned(value) {}
    template <class T, std::enable_if_t<std::is_floating_point_v<T>, int> = 0>
    FormatArg(T value) : m_kind(Kind::Floating), m_floating(static_cast<double>(value)) {}
    FormatArg(const char* text) : m_kind(Kind::Text), m_text(text ? text : "") {}
    FormatArg(std::string_view text) : m_kind(Kind::Text), m_text(text) {}
    FormatArg(const std::string& text) : m_kind(Kind::Text), m_text(text) {}
    FormatArg(bool) = delete;  // say what the flag means: pass a text or a number

    Kind kind() const { return m_kind; }
    long long asSigned() const { return m_signed; }
    unsigned long long asUnsigned() const { return m_unsigned; }
    double asFloating() const { return m_floating; }
    std::string_view asText() const { return m_text; }

private:
    Kind m_kind;
    long long m_signed = 0;
    unsigned long long m_unsigned = 0;
    double m_floating = 0.0;
    std::string_view m_text;  // points into the caller's argument, which outlives the call
};

// Fills the format's placeholders with the arguments, in order. `matched` (may be null) is set true
// when every placeholder was accepted and took one argument and every argument was used; otherwise
// it is false, the bad placeholders stay as written, and one error is logged under "Format".
std::string safeFormat(std::string_view format, std::initializer_list<FormatArg> args, bool* matched = nullptr);

// Whether the format would fill exactly these arguments (the check of safeFormat, without logging).
bool formatFits(std::string_view format, std::initializer_list<FormatArg> args);
