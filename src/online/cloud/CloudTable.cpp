/*
 * Builds the request pieces for a table service entity and puts the save text back together from a
 * reply. Base64 text is cut into numbered properties; these and the key properties are finished
 * markup, the form makeAtomEntry takes for its properties text. Table name and keys become the
 * address through entityPath. Joining relies on the same property names as cutting, so the two
 * must change together. There is no shared state.
 */
#include "online/cloud/CloudTable.h"

#include <tinyxml.h>

#include <cstdio>

#include "core/StringUtils.h"

namespace cloud {

namespace {

// Namespace names are compared as exact text, and the d: and m: prefixes used in the property
// names have meaning only through them.
constexpr char kDataNamespace[] = "http://schemas.microsoft.com/ado/2007/08/dataservices";
constexpr char kMetadataNamespace[] = "http://schemas.microsoft.com/ado/2007/08/dataservices/metadata";
constexpr char kAtomNamespace[] = "http://www.w3.org/2005/Atom";

// The doubling must come before the encoding, because afterwards there is no bare quote left to
// find: "a'b" becomes "a''b" and then "a%27%27b".
std::string keyLiteral(const std::string& key) {
    std::string doubled;
    for (char c : key) {
        doubled += c;
        if (c == '\'') doubled += '\'';
    }
    return urlEncode(doubled);
}

}  // namespace

std::map<std::string, std::string> makeTableHeaders(const std::string& host, std::size_t contentLength,
                                                    std::time_t now) {
    std::map<std::string, std::string> headers = {
        {"Accept", "application/atom+xml,application/xml"},
        {"Accept-Charset", "UTF-8"},
        {"Content-Type", "application/atom+xml"},
        {"DataServiceVersion", "1.0;NetFx"},
        {"Host", host},
        {"If-None-Match", ""},
        {"MaxDataServiceVersion", "2.0;NetFx"},
        {"x-ms-date", makeTableDate(now)},
        {"x-ms-version", kTableVersion},
    };
    if (contentLength > 0) headers["Content-Length"] = std::to_string(contentLength);
    return headers;
}

std::string makeTableDate(std::time_t seconds) {
    static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::tm utc{};
    // Fails when the year does not fit the tm field; the date is then empty.
    if (!gmtime_r(&seconds, &utc)) return std::string();
    char text[128];
    // tm_year counts from 1900, so 126 prints as 2026. The names come from the arrays above
    // because strftime would take them from the locale.
    std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d GMT", kDays[utc.tm_wday % 7], utc.tm_mday,
                  kMonths[utc.tm_mon % 12], utc.tm_year + 1900, utc.tm_hour, utc.tm_min, utc.tm_sec);
    return text;
}

// Inserts properties unchanged, so their texts must be escaped already; escaping here would
// destroy their tags. The address is escaped here, which turns the quotes around its keys into
// "&apos;".
std::string makeAtomEntry(const std::string& host, const std::string& entityPath, const std::string& properties) {
    std::string entry = "<?xml version=\"1.0\" encoding=\"utf-8\"?>";
    entry += std::string("<entry xmlns:d=\"") + kDataNamespace + "\" xmlns:m=\"" + kMetadataNamespace +
             "\" xmlns=\"" + kAtomNamespace + "\">";
    entry += "  <title />  <author><name /></author>  <updated>2013-05-08T10:52:33.7618995Z</updated>  ";
    entry += "<id>https://" + xmlEscape(host + entityPath) + "</id>  ";
    entry += "<content type=\"application/xml\"><m:properties>" + properties + "</m:properties></content>";
    entry += "</entry>";
    return entry;
}

// Only the text is escaped; name must already be a valid element name.
std::string makeProperty(const std::string& name, const std::string& text) {
    return "<" + name + ">" + xmlEscape(text) + "</" + name + ">";
}

std::string makeEntityKeyProperties(const std::string& partitionKey, const std::string& rowKey,
                                    const std::string& version) {
    return makeProperty("d:PartitionKey", partitionKey) + makeProperty("d:RowKey", rowKey) + kTimestampProperty +
           makeProperty("d:version", version);
}

std::string makeSaveParts(const std::string& base64) {
    std::string parts;
    // 70000 characters give "d:save" and "d:save1" with 30720 each and "d:save2" with 8560. The
    // part size is a multiple of 4, so each cut falls between whole Base64 groups.
    for (std::size_t start = 0, index = 0; start < base64.size(); start += kSavePartChars, ++index) {
        std::string name = index == 0 ? std::string("d:save") : "d:save" + std::to_string(index);
        parts += makeProperty(name, base64.substr(start, kSavePartChars));
    }
    return parts;
}

std::string joinSaveParts(const TiXmlElement* properties) {
    if (!properties) return std::string();
    std::string joined;
    for (int index = 0;; ++index) {
        std::string name = index == 0 ? std::string("d:save") : "d:save" + std::to_string(index);
        const TiXmlElement* part = properties->FirstChildElement(name.c_str());
        const char* text = part ? part->GetText() : nullptr;
        // A gap ends the text without an error: with "d:save1" missing, "d:save2" is ignored and
        // the result is just shorter.
        if (!text || !*text) break;
        joined += text;
    }
    return joined;
}

std::pair<std::string, std::string> getFacebookKeys(const std::string& userId) {
    // Without this check size() - 1 would wrap around and substr would throw. "1234567" gives
    // {"7", "1234567"}.
    if (userId.empty()) return {};
    return {userId.substr(userId.size() - 1), userId};
}

// Only this exact id is mapped; both table names go through here, so the two games share their
// tables.
std::string cloudGameId(const std::string& gameId) { return gameId == "ZibbleSkyPlanet" ? "ZibbleSky" : gameId; }
std::string facebookTable(const std::string& gameId) { return cloudGameId(gameId) + "FacebookSaves"; }
std::string debugTable(const std::string& gameId) { return cloudGameId(gameId) + "DebugSaves"; }

std::string entityPath(const std::string& table, const std::string& partitionKey, const std::string& rowKey) {
    return "/" + table + "(PartitionKey='" + keyLiteral(partitionKey) + "',RowKey='" + keyLiteral(rowKey) + "')";
}

// Works in one pass, so the "&" of an entity just written is not escaped again: "a<b&c" becomes
// "a&lt;b&amp;c".
std::string xmlEscape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&apos;"; break;
            default: out += c;
        }
    }
    return out;
}

}  // namespace cloud
