#pragma once
// A small ordered map of text keys to text values that lives as one line of text:
// "key = value;" for every entry in byte order of the keys, nothing between entries. The game
// object keeps one in its "userData" property; the mini-games keep their state in it.
//
// Keys cannot hold ";" or "=", values cannot hold ";", and blanks and tabs at either end of a key
// or value are lost when the text is read back. Main thread only.

#include <map>
#include <string>
#include <vector>

class Dictionary {
public:
    // Ordered by plain byte comparison (std::string compares bytes as unsigned).
    using Map = std::map<std::string, std::string>;

    explicit Dictionary(const std::string& text = std::string());

    // Empties the dictionary and reads the text form; also accepts text written by hand. Pieces
    // are cut at ";", each "key = value" split at the first "=" (a piece without one is a key with
    // the empty value); a key that occurs again replaces the earlier value.
    void parse(const std::string& text);
    // Clears `out` and writes the text form; an empty dictionary gives the empty text.
    void toString(std::string& out) const;
    std::string toString() const;

    std::string getString(const std::string& key, const std::string& defaultValue) const;
    // The leading integer of the value (0 when it does not begin with one, or the key is absent).
    int getInt(const std::string& key) const;
    // The leading number of the value (0 when it does not begin with one); the default when the
    // key is absent.
    float getFloat(const std::string& key, float defaultValue) const;
    bool has(const std::string& key) const { return m_map.count(key) != 0; }
    // When the key is present: clears `out` and splits the value at any of the separator bytes,
    // keeping empty pieces. When it is absent `out` is left as it was.
    void getList(const std::string& key, std::vector<std::string>& out, const std::string& separators) const;

    void setString(const std::string& key, const std::string& value) { m_map[key] = value; }
    void setInt(const std::string& key, int number);        // "%d"
    void setFloat(const std::string& key, float number);    // "%9.9f"
    // The elements with the separator between them; an empty list stores the empty text.
    void setList(const std::string& key, const std::vector<std::string>& list, const std::string& separator);

    // Map assignment, as callers store text values.
    std::string& operator[](const std::string& key) { return m_map[key]; }
    const Map& entries() const { return m_map; }

private:
    Map m_map;
};
