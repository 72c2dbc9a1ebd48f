/*
 * Converts between "key = value;" text and a sorted map, and reads or writes typed values over the
 * strings that the map holds. Numbers and lists are formatted when set and parsed again at each
 * get, so the map keeps no type: a value stored by setInt can be read by getString or getFloat.
 */
#include "core/Dictionary.h"

#include <cstdio>

#include "core/StringUtils.h"

Dictionary::Dictionary(const std::string& text) { parse(text); }

void Dictionary::parse(const std::string& text) {
    m_map.clear();
    std::vector<std::string> pieces;
    split(pieces, text, ";", true);
    for (const auto& piece : pieces) {
        std::size_t eq = piece.find('=');
        // Without "=", eq is npos and substr(0, npos) takes the whole piece as the key. With "a =
        // b=c", the cut at the first "=" gives "a " and " b=c", trimmed to "a" and "b=c".
        std::string key = piece.substr(0, eq);
        std::string value = eq == std::string::npos ? std::string() : piece.substr(eq + 1);
        trimBlanksLeft(key);
        trimBlanksRight(key);
        trimBlanksLeft(value);
        trimBlanksRight(value);
        m_map[key] = value;
    }
}

void Dictionary::toString(std::string& out) const {
    out.clear();
    for (const auto& [key, value] : m_map) {
        out += key;
        out += " = ";
        out += value;
        out += ';';
    }
}

std::string Dictionary::toString() const {
    std::string out;
    toString(out);
    return out;
}

std::string Dictionary::getString(const std::string& key, const std::string& defaultValue) const {
    auto it = m_map.find(key);
    return it == m_map.end() ? defaultValue : it->second;
}

int Dictionary::getInt(const std::string& key) const {
    auto it = m_map.find(key);
    return it == m_map.end() ? 0 : leadingInt(it->second);
}

float Dictionary::getFloat(const std::string& key, float defaultValue) const {
    auto it = m_map.find(key);
    return it == m_map.end() ? defaultValue : static_cast<float>(leadingDouble(it->second));
}

void Dictionary::getList(const std::string& key, std::vector<std::string>& out, const std::string& separators) const {
    auto it = m_map.find(key);
    if (it != m_map.end()) split(out, it->second, separators, false);
}

void Dictionary::setInt(const std::string& key, int number) {
    // The longest 32-bit int, "-2147483648", takes 11 characters and the terminator, so 16 bytes
    // suffice.
    char buf[16];
    std::snprintf(buf, sizeof buf, "%d", number);
    m_map[key] = buf;
}

void Dictionary::setFloat(const std::string& key, float number) {
    // Measures first, as large floats need about 50 characters; 0.5 gives "0.500000000", n = 11.
    int n = std::snprintf(nullptr, 0, "%9.9f", static_cast<double>(number));
    std::string text(static_cast<std::size_t>(n), '\0');
    // The extra byte is the string's own terminator, which snprintf overwrites with another zero.
    std::snprintf(text.data(), text.size() + 1, "%9.9f", static_cast<double>(number));
    m_map[key] = std::move(text);
}

void Dictionary::setList(const std::string& key, const std::vector<std::string>& list, const std::string& separator) {
    std::string text;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i) text += separator;
        text += list[i];
    }
    m_map[key] = std::move(text);
}
