#pragma once
// An object that writes itself into, and reads itself from, XML elements.

class TiXmlElement;

class ISerializable {
public:
    virtual ~ISerializable() = default;
    // Appends this object's elements to parent (not null).
    virtual bool save(TiXmlElement* parent) = 0;
    // Reads this object from element (may be null: nothing is found).
    virtual bool load(const TiXmlElement* element) = 0;
};
