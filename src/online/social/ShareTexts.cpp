/*
 * Turns reactions, item texts, open-graph events and scores into ShareData requests and gives each
 * one to a new handler on a task queue. For a reaction, pickShareElement supplies the picture and
 * collectReactionTexts the words; a localized template then joins them and the result is cut to
 * the post limit. shareReaction chooses the builder by network and reads an empty network field
 * afterwards as the sign that nothing was built.
 */
#include "online/social/ShareTexts.h"

#include <tinyxml.h>

#include <cctype>
#include <memory>

#include "core/Device.h"
#include "core/Localization.h"
#include "core/SafeFormat.h"
#include "kit/ofLog.h"
#include "online/social/SocialNetworks.h"
#include "online/social/SocialTaskQueue.h"
#include "platform/host/CrtRand.h"
#include "online/social/ShareLinks.h"

namespace {

constexpr char kModule[] = "Share";
// Counted in bytes, not characters, and applied after the texts are filled in, so that long names
// count towards it too.
constexpr std::size_t kMaxPostBytes = 511;

// The cast to unsigned char is needed because std::tolower is undefined for negative values, which
// the bytes of a UTF-8 text can be where char is signed.
std::string lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string childText(const TiXmlElement* parent, const char* name) {
    // A null parent, a missing child and a child without text all end as "", because building a
    // std::string from a null pointer is undefined.
    const TiXmlElement* child = parent ? parent->FirstChildElement(name) : nullptr;
    const char* text = child ? child->GetText() : nullptr;
    return text ? text : "";
}

// Hands the request to a new handler of its network on the queue; nothing without one.
void send(const ShareData& request, SocialTaskQueue& queue) {
    std::unique_ptr<SocialHandler> handler = createSocialHandler(request.network);
    if (!handler) return;
    // The request has to be set before run: an idle queue executes the handler inside run and may
    // delete it there. For the same reason ownership is released to the queue and the handler is
    // not used again.
    handler->setRequest(request, {});
    queue.run(handler.release());
}

std::string jsonQuote(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            static const char kHex[] = "0123456789abcdef";
            out += "\\u00";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

std::string reactionTemplate(int madeCount) {
    // The mask leaves 0 to 3, so a count of 1 picks SOCIAL_TEMPLATE_0 to SOCIAL_TEMPLATE_3. Every
    // other count, 0 included, takes the fixed SOCIAL_TEMPLATE_4.
    const std::string key = madeCount == 1 ? "SOCIAL_TEMPLATE_" + std::to_string(host::crtRand() & 3)
                                           : std::string("SOCIAL_TEMPLATE_4");
    return stripVerticalBars(localizeOrKey(key));
}

// The Facebook and plain shares: the reaction's template with its texts and the player's stand-in.
bool buildTemplatedShare(const std::string& network, const LogicReactionInfo& reaction, int madeCount,
                         const std::string& link, ShareData& out) {
    const std::string element = pickShareElement(reaction);
    const std::vector<std::string> texts = collectReactionTexts(reaction);
    // The list holds one text per source plus one for the joined results, so this rejects a
    // reaction with fewer than two sources. The output is assigned only after this check, which
    // lets shareReaction recognise the failure.
    if (texts.size() < 3) {
        ofLogError(kModule) << "reaction parsed wrong";
        return false;
    }
    const std::string text = fillShareTemplate(reactionTemplate(madeCount), localizeOrKey("SOCIAL_USERNAME_DUMMY"), texts);
    out = ShareData(network, text, elementShareImageUrl(element), link);
    return true;
}

}  // namespace

ShareDataContainer::ShareDataContainer(const TiXmlElement* element) {
    const TiXmlElement* share = element ? element->FirstChildElement("Share") : nullptr;
    if (!share) return;
    for (const TiXmlElement* entry = share->FirstChildElement(); entry; entry = entry->NextSiblingElement()) {
        ShareText text{childText(entry, "Desc"), childText(entry, "Pic"), childText(entry, "Link")};
        if (text.desc.empty()) continue;
        // The default link is worked out while the item is read, not when it is shared, so it
        // keeps the device details of that moment.
        if (text.link.empty()) text.link = makeSharePostLink();
        // Stored in lower case because share lowers the name it looks up; both sides must use the
        // same form.
        m_shareTexts[lower(entry->ValueStr())] = std::move(text);
    }
}

void ShareDataContainer::share(const std::string& network, const std::string& textKey, SocialTaskQueue& queue) const {
    auto it = m_shareTexts.find(lower(network));
    if (it == m_shareTexts.end()) return;
    Device* device = getDevice();
    const std::string shortId = device ? device->getShortGameID() : std::string();
    // Both the description and its argument are localized before formatting, and the cut comes
    // last so that it limits the finished post rather than the template.
    const std::string text = cutAtCharacter(safeFormat(localizeOrKey(it->second.desc), {localizeOrKey(textKey)}), kMaxPostBytes);
    const std::string picture = safeFormat(it->second.pic, {shortId});
    send(ShareData(network, text, picture, it->second.link), queue);
}

std::string makeSharePostLink() {
    Device* device = getDevice();
    if (!device) return device_links::kFacebookAppPage;
    // Only the platform and the game type are lowered; the game id keeps its case. Id "S",
    // platform "PC" and type "Free" give "?post_type=S_pc_free". Without a device the plain page
    // address is returned above.
    return std::string(device_links::kFacebookAppPage) + "?post_type=" + device->getShortGameID() + "_" +
           lower(device->getPlatform()) + "_" + lower(device->getGameTypeText());
}

std::string elementShareImageUrl(const std::string& elementName) {
    std::string name;
    for (char c : elementName) name += c == ' ' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    Localization* localization = mainLocalization();
    const std::string language =
        localization ? lower(localization->resolveLanguage(localization->currentLanguage())) : std::string("en");
    Device* device = getDevice();
    const std::string shortId = device ? device->getShortGameID() : std::string();
    return std::string(device_links::kSharePictures) + "/" + shortId + "/elements/" + language + "/" + name + ".png";
}

// Returns the name as the reaction holds it, not its localized text, because elementShareImageUrl
// builds the picture's file name from it.
std::string pickShareElement(const LogicReactionInfo& reaction) {
    const auto& results = reaction.result.names();
    for (const std::string& name : results)
        if (reaction.result.getElementFlag(name)) return name;
    return results.empty() ? std::string() : results.front();
}

std::vector<std::string> collectReactionTexts(const LogicReactionInfo& reaction) {
    std::vector<std::string> texts;
    for (const std::string& name : reaction.source.names()) texts.push_back(stripVerticalBars(localizeOrKey(name)));
    std::string results;
    for (const std::string& name : reaction.result.names()) {
        if (!results.empty()) results += ", ";
        results += stripVerticalBars(localizeOrKey(name));
    }
    // Added even when there are no results, so the size is always the number of sources plus one.
    // Sources A and B with results C and D give "A", "B", "C, D".
    texts.push_back(results);
    return texts;
}

std::string cutAtCharacter(const std::string& text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) return text;
    // A byte of the form 10xxxxxx continues a character, so the cut moves back until it stands on
    // a first byte. With a limit of 4, "abc" followed by a two-byte character has a continuation
    // byte at index 4; the end moves to 3 and "abc" remains.
    std::size_t end = maxBytes;
    // back to the first byte of the character that does not fit
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

std::string fillShareTemplate(const std::string& pattern, const std::string& name,
                              const std::vector<std::string>& texts) {
    // Output is only appended and the pattern alone is scanned, which keeps inserted text from
    // being expanded again. With the texts Fire, Water and Steam, "{1} + {2} = {3}, 100%%" becomes
    // "Fire + Water = Steam, 100%". A lone "%" or a number outside the range, such as "{4}", is
    // copied as it stands.
    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '%' && i + 1 < pattern.size() && pattern[i + 1] == 's') {
            out += name;
            ++i;
        } else if (c == '%' && i + 1 < pattern.size() && pattern[i + 1] == '%') {
            out += '%';
            ++i;
        } else if (c == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}' && pattern[i + 1] >= '1' &&
                   pattern[i + 1] <= '3' && static_cast<std::size_t>(pattern[i + 1] - '1') < texts.size()) {
            out += texts[static_cast<std::size_t>(pattern[i + 1] - '1')];
            // Skips the digit and the closing brace; the loop's own step passes the opening one.
            i += 2;
        } else {
            out += c;
        }
    }
    return cutAtCharacter(out, kMaxPostBytes);
}

void buildFacebookReactionShare(const LogicReactionInfo& reaction, int madeCount, ShareData& out) {
    buildTemplatedShare("facebook", reaction, madeCount, makeSharePostLink(), out);
}

void buildPlainReactionShare(const std::string& network, const LogicReactionInfo& reaction, int madeCount,
                             ShareData& out) {
    buildTemplatedShare(network, reaction, madeCount, std::string(), out);
}

void buildTwitterReactionShare(const std::string& network, const LogicReactionInfo& reaction, ShareData& out) {
    const std::string element = pickShareElement(reaction);
    const std::vector<std::string> texts = collectReactionTexts(reaction);
    // Must come before the template is filled, which indexes the first three texts directly.
    if (texts.size() < 3) {
        ofLogError(kModule) << "reaction parsed wrong";
        return;
    }
    const std::string text =
        cutAtCharacter(safeFormat(localizeOrKey("SOCIAL_TWITTER_TEMPLATE"), {texts[0], texts[1], texts[2]}), kMaxPostBytes);
    out = ShareData(network, text, elementShareImageUrl(element), makeSharePostLink());
}

void shareReaction(const std::string& network, const LogicReactionInfo& reaction, int madeCount,
                   SocialTaskQueue& queue) {
    ShareData request;
    request.action.clear();
    // Names are compared exactly here, in lower case, unlike the lookup in
    // ShareDataContainer::share.
    if (network == "twitter" || network == "googleplus")
        buildTwitterReactionShare(network, reaction, request);
    else if (network == "facebook")
        buildFacebookReactionShare(reaction, madeCount, request);
    else if (network == "ms_share")
        buildPlainReactionShare(network, reaction, madeCount, request);
    // Still empty when the network is not one of the four or when a builder rejected the reaction.
    if (request.network.empty()) return;
    send(request, queue);
}

ShareData makeOpenGraphRequest(const std::string& action, const std::string& param, const std::string& value) {
    ShareData request("facebook");
    // The one-argument constructor sets the action to "disconnect", so it has to be replaced.
    request.action = "opengraph";
    // Action "a", parameter "b" and value "c" give {"action":"a","params":{"b":"c"}}. Quoting each
    // part keeps a quote or backslash in a name from breaking the document.
    request.text = "{\"action\":" + jsonQuote(action) + ",\"params\":{" + jsonQuote(param) + ":" + jsonQuote(value) + "}}";
    return request;
}

void postOpenGraphElement(const std::string& elementName, SocialTaskQueue& queue) {
    std::string id = elementName;
    // Blanks become "_" as in the picture address, but the case is kept: "Hot Water" gives the id
    // "Hot_Water".
    for (char& c : id)
        if (c == ' ') c = '_';
    send(makeOpenGraphRequest("zibble-sky:discover_elements", "element",
                              std::string(device_links::kOpenGraphObjects) + "type=element&id=" + id),
         queue);
}

void postOpenGraphArtifact(const std::string& artifactName, SocialTaskQueue& queue) {
    send(makeOpenGraphRequest("zibble-sky:discover_elements", "artifact",
                              std::string(device_links::kOpenGraphObjects) + "type=artifact&id=" + artifactName),
         queue);
}

void postOpenGraphComplete(const std::string& kind, const std::string& id, SocialTaskQueue& queue) {
    // The kind serves twice, as the parameter's name and as the type in the object address:
    // "quest" with id "7" sends the parameter "quest" whose address ends in "type=quest&id=7".
    send(makeOpenGraphRequest("zibble-sky:complete", kind,
                              std::string(device_links::kOpenGraphObjects) + "type=" + kind + "&id=" + id),
         queue);
}

void postOpenGraphAchievement(const std::string& achievementName, SocialTaskQueue& queue) {
    send(makeOpenGraphRequest("achievements", "achievement",
                              std::string(device_links::kOpenGraphObjects) + "type=game.achievement&id=" + achievementName),
         queue);
}

void postFacebookScore(std::int32_t score, SocialTaskQueue& queue) {
    ShareData request("facebook");
    request.action = "score";
    // The score travels as decimal text in value; text stays empty.
    request.value = std::to_string(score);
    send(request, queue);
}

void SocialOpenGraphPoster::postOpenGraph(const std::string& kind, const std::string& id) {
    // The interface passes no queue, so the process-wide one is used; when it is idle, the handler
    // executes before this call returns.
    postOpenGraphComplete(kind, id, SocialTaskQueue::instance());
}
