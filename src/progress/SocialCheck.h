#pragma once
// The sharing toggles of the achievement box: "SocialCheck" is a button bound to one social
// network ("social_id"), "ON" or "OFF"; "SocialSelector" lays its visible toggles out in one
// centred row and gives the networks switched on. Main thread only.

#include <string>
#include <vector>

#include "ui/KButton.h"
#include "ui/Widget.h"

class SocialCheck : public KButton {
public:
    void loadFromXml(const std::string& filePath, const TiXmlElement* element) override;
    // "ON" when the network is connected now, else "OFF" (also without a handler for it).
    void willAppear() override;
    // A handled press flips the state.
    bool mousePressed(const ofPoint& point) override;

    const std::string& getSocialId() const { return m_socialId; }
    void setSocialId(const std::string& id) { m_socialId = id; }

private:
    // The children "ON" and "OFF" (the tick's pictures), when it has them, show the state.
    void showStateMarks();

    std::string m_socialId;
};

class SocialSelector : public Widget {
public:
    void willAppear() override;
    // The networks of the toggles switched on, in row order.
    void getSelectedNetworks(std::vector<std::string>& out) const;
    const std::vector<SocialCheck*>& getChecks() const { return m_checks; }

private:
    std::vector<SocialCheck*> m_checks;  // not owned: children visible when it last appeared
};
