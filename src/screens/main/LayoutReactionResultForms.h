#pragma once
// The two forms of the reaction result screen. The landscape form ("LayoutReactionResultLandscape")
// lays the results out in the strips "groups" and "elements" and drops the group pictures in from
// the top; the portrait form ("LayoutReactionResultPortrait") puts them on one field, slides the
// group pictures in, turns a ray behind each new element and, on "back", tells the groups screen
// where the group pictures stood ("GROUPS_INITIAL"). The group pictures are the buttons the class
// factory makes under the layout tag "GroupImage", given their group as a layout file would.
// Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "screens/main/LayoutReactionResult.h"

class KImage;
class ScalingImage;

class LayoutReactionResultLandscape : public LayoutReactionResult {
public:
    ~LayoutReactionResultLandscape() override;
    void update(double dtMs) override;
    void willDisappear() override;
    // The created widgets go, then "event_return_to_game_from_reaction".
    void didDisappear() override;
    // Only the effects: they lie under the children.
    void drawSelf() override;
    void onAppPause() override;
    void placeResults(Game* game, Widget* groups, Widget* elements) override;
    // "facebook_button" shows exactly when the result names its sources.
    void setupShareButtons(const ReactionOutcome& result) override;
    Widget* createElementImage(Game::ElementInfo* element) override;

    std::size_t createdWidgetCount() const { return m_created.size(); }

private:
    std::vector<std::unique_ptr<Widget>> m_created;
};

class LayoutReactionResultPortrait : public LayoutReactionResult {
public:
    static constexpr const char* kGroupsInitialQueue = "GROUPS_INITIAL";
    static constexpr const char* kEndReactionQueue = "END_REACTION";
    static constexpr const char* kDefaultRay = "interface/new_element.png";

    struct Record {
        std::unique_ptr<Widget> icon;
        std::unique_ptr<Widget> group;  // the group's picture button
        std::string groupName;
        std::unique_ptr<KImage> ray;
    };

    LayoutReactionResultPortrait();
    ~LayoutReactionResultPortrait() override;
    // The common update, then the rays.
    void update(double dtMs) override;
    // The ray picture goes back; the records' widgets leave the field (kept until the next show)
    // and "END_REACTION" names the first record's group.
    void didDisappear() override;
    // The widgets, then the effects over them.
    void draw() override;
    void onAppPause() override;
    void placeResults(Game* game, Widget* groups, Widget* elements) override;
    // Hides the rays, stops the effects and posts "GROUPS_INITIAL" before going back.
    bool returnToGame(const std::vector<std::string>& params) override;
    Widget* createElementImage(Game::ElementInfo* element) override;

    const std::vector<Record>& records() const { return m_records; }
    double rayClock() const { return m_rayClock; }
    // One line per record: the group name and the picture's rectangle, every cell quoted.
    std::string groupsInitialText() const;

private:
    void releaseRay();

    std::vector<Record> m_records;
    ScalingImage* m_ray = nullptr;  // not owned: one reference from the image manager
    std::string m_rayName;
    double m_rayClock = 0;
};
