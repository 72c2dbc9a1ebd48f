#pragma once
// One artifact: its definition from data/artifacts.xml (ArtifactInfo) and the player's state of it
// (Artifact). The artifacts manager owns every record; screens read and set the flags directly.
// Main thread only.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Event.h"
#include "game/Game.h"
#include "online/social/ShareTexts.h"
#include "screens/main/StatusBar.h"

class ArtefactPromoWidget;
class ScalingImage;
class TiXmlElement;

// Opened elements by name, as the artifacts check them (records not owned).
using ElementTable = std::map<std::string, Game::ElementInfo*>;

// The share texts come from the record's "Share" element (ShareDataContainer).
class ArtifactInfo : public BaseInfo, public ShareDataContainer {
public:
    ArtifactInfo() = default;
    // Reads id, Name, Desc and the fields below from an "Artifact" element; absent parts stay empty
    // (SortIndex 0). The recipe is "Elements" cut at ",", each name trimmed, empty pieces dropped.
    explicit ArtifactInfo(const TiXmlElement* element);

    // Writes the attribute id.
    virtual void save(TiXmlElement* element) const;
    virtual void load(const TiXmlElement* /*element*/) {}

    std::vector<std::string> elements;  // the recipe; a name may occur more than once
    std::string closeImg;
    std::string openImg;
    std::string comingSoonImage;
    std::string enigma;
    int sortIndex = 0;
};

class Artifact : public ArtifactInfo {
public:
    static constexpr const char* kPromoId = "artifact_promo";

    // A picture name and the image the image manager gave for it (one holder, released when the
    // name changes or the resource goes).
    class ResourceImg {
    public:
        ResourceImg() = default;
        virtual ~ResourceImg();
        ResourceImg(const ResourceImg&) = delete;
        ResourceImg& operator=(const ResourceImg&) = delete;
        // Null for an empty name or one no resolution folder has.
        ScalingImage* get(const std::string& name);
        const std::string& name() const { return m_name; }

    private:
        void release();
        std::string m_name;
        ScalingImage* m_image = nullptr;  // one holder taken from the image manager
    };

    Artifact() = default;
    explicit Artifact(const TiXmlElement* element);
    ~Artifact() override;

    // The four flags as children "Opened", "Available", "OldAvailable", "NotificationCompl" (0/1),
    // after the id.
    void save(TiXmlElement* element) const override;
    // Each flag from its child's number; a missing child or text reads as 0.
    void load(const TiXmlElement* element) override;
    // Available = opened, or every recipe element is a key of the table.
    virtual void updateAvailability(const ElementTable& table);

    // Exactly the recipe as a multiset: same count, every name once per occurrence, any order,
    // case-sensitive. An empty recipe matches nothing.
    bool matches(const std::vector<std::string>& names) const;
    // The open picture when opened, the closed one when available, else null (a lock is shown);
    // null for the promo record.
    ScalingImage* getImage();
    // The picture name getImage would use; "" when it would give null.
    std::string imageName() const;
    std::string getEnigma() const { return enigma; }
    // Available and not yet seen: counts towards the "new" badge.
    bool isNew() const { return Available && !OldAvailable; }

    bool isPromo = false;
    bool promoReady = false;
    // The promo record's tile, made by the artifacts menu and kept across its visits; it leaves
    // the button it sits on when it goes.
    std::unique_ptr<ArtefactPromoWidget> promoWidget;
    bool Opened = false;
    bool Available = true;
    bool OldAvailable = false;
    bool NotificationCompl = false;

private:
    ResourceImg m_openImage;
    ResourceImg m_closedImage;
};

// Events that carry an artifact as param2 ("event_artifact_creation"): the record, not owned.
class ArtifactEvent : public Event {
public:
    ArtifactEvent(std::string eventName, EventParam sender, Artifact* artifact)
        : Event(std::move(eventName), sender, toEventParam(artifact)), m_artifact(artifact) {}
    // Null when param2 no longer points at the record.
    Artifact* artifact() const { return param2 == toEventParam(m_artifact) ? m_artifact : nullptr; }

private:
    Artifact* m_artifact;  // not owned; may be null
};

// The artifact an event carries; null for any other event.
inline Artifact* eventArtifact(Event* event) {
    auto* withArtifact = dynamic_cast<ArtifactEvent*>(event);
    return withArtifact ? withArtifact->artifact() : nullptr;
}
