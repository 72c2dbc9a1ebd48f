#pragma once
// Every group's picture (a cell of an atlas image) and colour, read once from the group picture
// description ("groups/groups.xml" of the chosen resolution folder), and the images the groups
// screens share. The application holds one for the whole run; widgets reach it through their
// tree's host (WidgetHost::service<GroupImagesManager>). Main thread only.
//
//   <Background><Size width="64" height="64"/>
//     <Layer name="Animals" x="0" y="0" path="groups_0.png" bgcolor="ff80c040"/>
//   </Background>
// "path" is relative to "groups/"; the first layer of a name wins; "bgcolor" counts only when the
// whole text is hexadecimal.

#include <cstdint>
#include <map>
#include <string>

#include "kit/ofTypes.h"
#include "render/SubImage.h"

class ScalingImage;
class Widget;

class GroupImagesManager {
public:
    static constexpr std::uint32_t kDefaultColor = 0xffffffffu;

    GroupImagesManager() = default;
    // Every cached image goes back to the image manager once.
    virtual ~GroupImagesManager();
    GroupImagesManager(const GroupImagesManager&) = delete;
    GroupImagesManager& operator=(const GroupImagesManager&) = delete;

    // fileName: relative to the chosen image-resolution folder. Marked loaded first, so a file
    // that cannot be read is not tried again.
    void load(const std::string& fileName);
    bool isLoaded() const { return m_loaded; }

    // An empty record for a group the description lacks.
    SubImage getGroupImage(const std::string& group) const;
    std::uint32_t getGroupColor(const std::string& group) const;
    // The cached image of a file name, loaded once; null for "" or one that does not load (then
    // not cached, so a later call tries again).
    ScalingImage* getImage(const std::string& fileName);

    // x: the widest, y: the tallest group picture (design units); 0 while none is known.
    ofPoint groupPictureSize{0, 0, 0};

private:
    struct GroupLayer {
        SubImage picture;
        std::uint32_t color = kDefaultColor;
    };

    std::map<std::string, GroupLayer> m_groups;
    std::map<std::string, ScalingImage*> m_imageCache;
    bool m_loaded = false;
};

// The group pictures of the widget's tree's host; null without a host or pictures.
GroupImagesManager* groupImagesOf(const Widget& widget);
