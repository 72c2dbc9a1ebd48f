#pragma once
// A free-form table of text properties carried by widgets, layouts, games and the application,
// with its XML form: a "Properties" child holding one "Property" element (attribute "key", the
// value as text) per entry, in ascending key order.

#include <cstdint>
#include <map>
#include <string>

#include "core/ISerializable.h"

namespace im {

// An ordered map of properties; keys compare byte-wise. Readers of an absent key through
// getProperty add it with an empty value.
template <class Key, class Value>
class PropertyContainer : public ISerializable {
public:
    ~PropertyContainer() override = default;

    virtual bool hasProperty(const Key& key) const { return m_properties.count(key) != 0; }
    // The stored value; an absent key is first stored with an empty value.
    virtual Value& getProperty(const Key& key) { return m_properties[key]; }
    virtual void setProperty(const Key& key, const Value& value) {
        if (hasProperty(key)) {
            getProperty(key) = value;
        } else {
            addProperty(key, value);
        }
    }
    // Stores the value, replacing a present one.
    virtual void addProperty(const Key& key, const Value& value) { m_properties[key] = value; }
    virtual void removeProperty(const Key& key) { m_properties.erase(key); }
    virtual void clearProperties() { m_properties.clear(); }

    const std::map<Key, Value>& properties() const { return m_properties; }

protected:
    std::map<Key, Value> m_properties;
};

}  // namespace im

class StringStringProperty : public im::PropertyContainer<std::string, std::string> {
public:
    // Writes "Properties" as the last child of parent (also when empty). Always true.
    bool save(TiXmlElement* parent) override;
    // Clears the table, then reads every "Properties" child of element in document order (a later
    // key replaces an earlier one; a "Property" without a key is skipped). False, with an empty
    // table, when element is null or has no "Properties".
    bool load(const TiXmlElement* element) override;

    // The stored value, or def when absent; stores nothing.
    std::string getPropertyOr(const std::string& key, const std::string& def) const;
    // The value as a packed colour (alpha in the top byte); opaque red 0xFFFF0000 when the key is
    // absent or its value is not wholly hexadecimal.
    std::uint32_t getColorProperty(const std::string& key) const;
};
