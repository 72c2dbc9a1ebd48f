#pragma once
// The page that describes one crafted artifact ("ArtifactsDesc"): its picture, description, the
// recipe in a row of element slots, the wiki link (hidden in the kids-safe mode), share buttons
// where the device offers the network, and a completion widget for the share box. It shows the
// artifact posted to "artifactID", or the one of its last showing. A full layout in portrait, a
// page of the artifacts menu in landscape. Main thread only.

#include <string>
#include <vector>

#include "ui/Layout.h"

class Artifact;
class ElementSlot;

class ArtifactsDesc : public Layout {
public:
    ArtifactsDesc();
    ~ArtifactsDesc() override;

    // Adds a completion widget when the file has none among the direct children.
    void loadFromXml(const std::string& filePath, const TiXmlElement* element) override;
    void willAppear() override;
    void didDisappear() override;
    // "back" (to the menu), "share" network, "wiki".
    bool handleCommand(const std::string& name, const std::vector<std::string>& params) override;

    Artifact* getArtifact() const { return m_artifact; }
    const std::vector<ElementSlot*>& getSlots() const { return m_slots; }
    // The kids-safe setting: on when the whole text is a number other than 0.
    static bool kidsSafe(const std::string& setting);

private:
    Artifact* m_artifact = nullptr;  // not owned
    std::vector<ElementSlot*> m_slots;
};
