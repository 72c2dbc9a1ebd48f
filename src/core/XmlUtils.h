#pragma once
// Typed readers and small writers over TinyXML. Every reader returns the caller's default for a
// null element, an empty attribute name or a missing attribute, so data files may leave out
// anything that has a sensible default.

#include <string>

#include "core/DataNumber.h"
#include "kit/ofTypes.h"

class TiXmlDocument;
class TiXmlElement;
class TiXmlNode;

std::string xmlAttrString(const TiXmlElement* element, const std::string& name, const std::string& def);
// The leading decimal integer after optional white space and a sign, as "%d" reads it; 0 when
// the text does not begin with one (not the default); out-of-range values are clamped.
int xmlAttrInt(const TiXmlElement* element, const std::string& name, int def);
// The leading decimal number, as "%f" reads it; 0 when there is none.
float xmlAttrFloat(const TiXmlElement* element, const std::string& name, float def);
// The leading decimal number through the data check (DataNumber.h): not finite or outside the
// range, the default stands and the file, line and attribute are logged.
float xmlAttrChecked(const TiXmlElement* element, const std::string& name, float def, DataRange range,
                     const std::string& file);
// The whole text as unsigned hexadecimal ("0x" allowed); the default when it is not entirely hex.
unsigned xmlAttrHex(const TiXmlElement* element, const std::string& name, unsigned def);
// "a" gives a; "a, b" (blanks or commas) a uniformly random value between a and b from the
// run-time generator; nothing gives the default.
float xmlAttrFloatRange(const TiXmlElement* element, const std::string& name, float def);
// "x y" or "x,y": a missing piece keeps the default's component; z is always the default's.
ofPoint xmlAttrPoint(const TiXmlElement* element, const std::string& name, const ofPoint& def);
// x from the attribute prefix + "_x", y from prefix + "_y", z as given.
ofPoint xmlAttrPointXY(const TiXmlElement* element, const std::string& prefix, float defX, float defY,
                       float z = 0.0f);

// The element's text; the default for a null element or one without text.
std::string xmlText(const TiXmlElement* element, const std::string& def);
int xmlTextInt(const TiXmlElement* element, int def);
float xmlTextFloat(const TiXmlElement* element, float def);

// A new element linked as the parent's last child (owned by the parent); null, and nothing made,
// for a null parent or an empty name.
TiXmlElement* xmlAddElement(TiXmlNode* parent, const std::string& name);
// Appends a text node; nothing for a null element or an empty text. Returns the element.
TiXmlElement* xmlAddText(TiXmlElement* element, const std::string& text);
TiXmlElement* xmlAddIntText(TiXmlElement* element, int number);

// Clears the document and parses text into it (CR and CR-LF line ends read as LF). False for a
// null document, an empty text or text that is not XML (logged with line and column; the
// document is then left empty).
bool xmlParseText(const std::string& text, TiXmlDocument* document);
// Reads the whole data file through the device and parses it. False for a null document, an
// empty path, a file that cannot be read, or broken XML (logged with the path, line and column).
bool xmlLoadFile(TiXmlDocument* document, const std::string& path);
