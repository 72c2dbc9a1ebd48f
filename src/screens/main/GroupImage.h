#pragma once
// A group's picture as a button ("GroupImage"): the group's cell of the group atlases, a badge in
// the top-right corner for the group's new elements ("interface/new1.png" for one, new2 for two,
// new3 for more), a halo in the group's colour that fades in as the picture grows past 0.8 of its
// full size (portrait layouts only), and optionally the group's name under it. Main thread only.
//
//   <GroupImage group="Animals" show_badge="1" show_halo="0" show_text="1"/>

#include <cstdint>
#include <string>

#include "screens/main/GroupImagesManager.h"
#include "ui/KButton.h"

class ScalingFont;

class GroupImage : public KButton {
public:
    static constexpr const char* kHaloImage = "interface/group_select.png";

    // Without a group (the factory's).
    GroupImage();
    // Named by widgetName, else by the group. groups: the pictures to show, for a button made and
    // loaded before it joins its tree (null: those of the tree's host); as large as their group
    // picture.
    GroupImage(const std::string& group, const std::string& widgetName, GroupImagesManager* groups = nullptr);
    // The badge and halo references go back with the button.
    ~GroupImage() override;

    void loadFromXml(const std::string& filePath, const TiXmlElement* element) override;
    void willAppear() override;
    void drawSelf() override;
    void loadResources(bool async) override;
    void releaseResources() override;
    // The badge keeps its corner and grows with the button.
    void arrangeChildren() override;
    // The button keeps the group picture's size whatever its badge does.
    void onChildResized() override {}
    // Follows the game's count of the group's new elements.
    void update(double dtMs) override;

    // Shown again with the new group's picture and text; nothing for the current group.
    void setGroup(const std::string& group);
    const std::string& getGroup() const { return m_group; }
    // The other button's group, frame, alpha, rotation and show flags.
    void copyFrom(const GroupImage& other);

    // "" for none, else the badge picture for n new elements.
    static std::string badgeFor(std::uint32_t newCount);
    // The halo's alpha for a picture drawn at scale s of its full size.
    static int haloAlpha(float scale, std::uint32_t haloColor);
    // The name's rectangle for a button of w x h.
    static ofRectangle textRectFor(float w, float h);

    const std::string& getMarkName() const { return m_markName; }
    const KImage& getMark() const { return m_mark; }
    bool showsBadge() const { return m_showBadge; }
    void setShowBadge(bool show) { m_showBadge = show; }
    bool showsHalo() const { return m_showHalo; }
    void setShowHalo(bool show) { m_showHalo = show; }
    bool showsText() const { return m_showText; }
    void setShowText(bool show) { m_showText = show; }
    ScalingImage* getHaloImage() const { return m_haloImage; }
    std::uint32_t getHaloColor() const { return m_haloColor; }
    const std::string& getText() const { return m_text; }
    const ofRectangle& getTextRect() const { return m_textRect; }
    int fitLevel() const { return m_fitLevel; }
    // The font the name is drawn in (null without fonts): the name font at fit level 0, else the
    // smaller one chosen for the picture's size. Not owned: the font manager's.
    ScalingFont* textFont() const { return m_fitLevel == 1 && m_smallNameFont ? m_smallNameFont : m_nameFont; }
    // Below 1 when no font shows the name whole on the strip at a larger size: the name is drawn
    // at this scale instead, broken only between words.
    float textScale() const { return m_textScale; }
    // The manager's largest group picture, else this button's own picture (design units): never
    // 0 unless both are.
    ofPoint fullPictureSize() const;

    // The pictures handed in, else those of the tree's host; null without either.
    GroupImagesManager* groupImages() const;
    // Hands the pictures in and takes their group picture's size (the factory's buttons).
    void setGroupImages(GroupImagesManager* groups);

private:
    void construct();
    void setMark(const std::string& name);
    void layOutText();
    void shrinkToWholeWords(const ScalingFont& font, const std::string& text);
    // The narrowest width, at least the given one, at which the text breaks only between words,
    // and the scale (at most 1) that brings that width onto the given one.
    static int wholeWordsWidth(const ScalingFont& font, int width, const std::string& text);
    static float wholeWordsScale(const ScalingFont& font, int width, const std::string& text);

    std::string m_markName;
    KImage m_mark;  // a child while the button lives, not owned
    std::string m_group;
    GroupImagesManager* m_groups = nullptr;  // not owned; may be null
    bool m_showBadge = true;
    bool m_showHalo = false;
    ScalingImage* m_haloImage = nullptr;  // a reference held in the image manager
    std::uint32_t m_haloColor = 0xffffffffu;
    bool m_showText = false;
    ScalingFont* m_nameFont = nullptr;  // not owned: the font manager's
    ScalingFont* m_smallNameFont = nullptr;
    ofRectangle m_textRect{0, 0, 0, 0};
    std::uint32_t m_textColor = 0xff000000u;
    std::string m_text;
    int m_fitLevel = 0;
    float m_textScale = 1.0f;
    ofPoint m_laidOutSize{-1, -1, 0};  // the frame size the name was laid out for
};
