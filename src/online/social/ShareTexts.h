#pragma once
// The social posts the game makes: a reaction's share texts for Facebook, Twitter, Google+ and the
// desktop share, built from the localized templates; the per-network share texts a game item keeps
// in its XML ("Share"); the Facebook open-graph actions and the score. Each is handed to a new
// handler of its network on the given queue, with no callback; a network without a handler
// ("twitter", "googleplus", "ms_share" here) drops it. Main thread only.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "game/Game.h"
#include "online/social/ShareData.h"

class SocialTaskQueue;
class TiXmlElement;

// One network's entry of an item's share texts.
struct ShareText {
    std::string desc;  // a localization key or literal: a template with one text argument
    std::string pic;   // picture address: a template with the short game id as its argument
    std::string link;  // "" in the XML: the post link (makeSharePostLink)
};

// The share texts of a game item, by lower-cased network name, read from the first "Share" child
// of the item's element (each child of it one network's entry: "Desc", "Pic", "Link"). An entry
// without a description is not kept; a later entry of a network replaces an earlier one.
class ShareDataContainer {
public:
    ShareDataContainer() = default;
    explicit ShareDataContainer(const TiXmlElement* element);
    virtual ~ShareDataContainer() = default;

    // Sends the item's post for the network (any case) with the localized text of the key as the
    // description's argument; nothing when the item has no entry for it.
    void share(const std::string& network, const std::string& textKey, SocialTaskQueue& queue) const;
    const std::map<std::string, ShareText>& shareTexts() const { return m_shareTexts; }

private:
    std::map<std::string, ShareText> m_shareTexts;
};

// The application page + "?post_type=" + short game id + "_" + platform + "_" + game type (lower case).
std::string makeSharePostLink();
// The element's picture on the picture server in the current language: blanks become "_", letters
// are lowered ("Hot Water" -> ".../S/elements/en/hot_water.png").
std::string elementShareImageUrl(const std::string& elementName);
// The first result flagged for sharing, else the first result; "" without results.
std::string pickShareElement(const LogicReactionInfo& reaction);
// The localized source names without "|", then the localized results joined by ", ".
std::vector<std::string> collectReactionTexts(const LogicReactionInfo& reaction);

// Each leaves out untouched (and logs "reaction parsed wrong") for a reaction of fewer than three
// texts. madeCount 1 picks one of the four first-time templates at random (host::crtRand).
void buildFacebookReactionShare(const LogicReactionInfo& reaction, int madeCount, ShareData& out);
void buildTwitterReactionShare(const std::string& network, const LogicReactionInfo& reaction, ShareData& out);
void buildPlainReactionShare(const std::string& network, const LogicReactionInfo& reaction, int madeCount,
                             ShareData& out);
// Builds the network's share ("facebook", "twitter", "googleplus", "ms_share"; nothing for another)
// and runs it on the queue.
void shareReaction(const std::string& network, const LogicReactionInfo& reaction, int madeCount,
                   SocialTaskQueue& queue);

// A template filled in one pass: "%s" takes the player's name, "%%" a "%", "{1}" to "{3}" the texts;
// nothing inserted is read again, so a "%" or "{2}" in a name stays as it is. At most 511 bytes,
// cut before a character that would not fit whole.
std::string fillShareTemplate(const std::string& pattern, const std::string& name,
                              const std::vector<std::string>& texts);
// The text cut to at most maxBytes without splitting a UTF-8 character.
std::string cutAtCharacter(const std::string& text, std::size_t maxBytes);

// The open-graph actions and the score, for Facebook.
void postOpenGraphElement(const std::string& elementName, SocialTaskQueue& queue);
void postOpenGraphArtifact(const std::string& artifactName, SocialTaskQueue& queue);
// kind "episode", "puzzle" or "quest".
void postOpenGraphComplete(const std::string& kind, const std::string& id, SocialTaskQueue& queue);
void postOpenGraphAchievement(const std::string& achievementName, SocialTaskQueue& queue);
void postFacebookScore(std::int32_t score, SocialTaskQueue& queue);
// The open-graph request of an action with one parameter, as the posts above build it.
ShareData makeOpenGraphRequest(const std::string& action, const std::string& param, const std::string& value);

// What the game model's completed games post through (the online feature's, handed to the game
// flow): the open-graph completion on the process-wide queue.
class SocialOpenGraphPoster : public OpenGraphPoster {
public:
    void postOpenGraph(const std::string& kind, const std::string& id) override;
};
