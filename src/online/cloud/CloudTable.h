#pragma once
// The table service's side of cloud saves: the request headers, the entity's address and its Atom
// entry, the save cut into properties and joined again. Pure functions; any thread.
//
// One entity holds one player's save: keys, a version, three counts, the zipped save folder as
// Base64 text in parts of at most kSavePartChars ("d:save", "d:save1", ...) and a platform text.

#include <cstddef>
#include <ctime>
#include <map>
#include <string>
#include <utility>

class TiXmlElement;

namespace cloud {

inline constexpr std::size_t kSavePartChars = 30720;
// The service refuses an entity above 1 MiB; a body this long is never sent.
inline constexpr std::size_t kMaxEntityBytes = 1u << 20;
inline constexpr char kTableVersion[] = "2012-02-12";
inline constexpr char kTimestampProperty[] = "<d:Timestamp m:type=\"Edm.DateTime\">0001-01-01T00:00:00</d:Timestamp>";

// The headers of a table request to host at now (seconds since 1970). Content-Length only for a
// body (contentLength > 0); no Authorization: the access query grants the request.
std::map<std::string, std::string> makeTableHeaders(const std::string& host, std::size_t contentLength,
                                                    std::time_t now);
// "Tue, 15 Dec 2026 11:52:44 GMT" of the UTC time; English names whatever the process's locale.
std::string makeTableDate(std::time_t seconds);
// The entry document of an upload: properties is the text of the m:properties children.
std::string makeAtomEntry(const std::string& host, const std::string& entityPath, const std::string& properties);
// The key properties, the fixed time stamp and the version; texts XML-escaped.
std::string makeEntityKeyProperties(const std::string& partitionKey, const std::string& rowKey,
                                    const std::string& version);
// "<name>" + escaped text + "</name>".
std::string makeProperty(const std::string& name, const std::string& text);
// The Base64 text as "d:save", "d:save1", ... of at most kSavePartChars each; "" for an empty text.
std::string makeSaveParts(const std::string& base64);
// "d:save", then "d:save1", "d:save2" ... appended until one is missing or empty; "" for null.
std::string joinSaveParts(const TiXmlElement* properties);

// {partition key, row key} of a Facebook user id: its last character and the id; both empty
// for an empty id.
std::pair<std::string, std::string> getFacebookKeys(const std::string& userId);
// The game id the table is named after: "ZibbleSkyPlanet" shares "ZibbleSky"'s.
std::string cloudGameId(const std::string& gameId);
std::string facebookTable(const std::string& gameId);  // cloud game id + "FacebookSaves"
std::string debugTable(const std::string& gameId);     // cloud game id + "DebugSaves"
// "/" + table + "(PartitionKey='pk',RowKey='rk')"; each key has its "'" doubled and is then
// percent-encoded (all but letters, digits and "-_.~"), so no key can change the address.
std::string entityPath(const std::string& table, const std::string& partitionKey, const std::string& rowKey);

// "&", "<", ">", '"' and "'" as entities.
std::string xmlEscape(const std::string& text);

}  // namespace cloud
