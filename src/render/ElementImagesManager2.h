#pragma once
// What every element icon is drawn from: each element's picture (a cell of an atlas image, with an
// optional second picture), and the frame styles (frame picture and caption colour per number). It
// also chooses an element's frame style and the caption under it; it draws nothing itself.
//
// The description file holds a picture sheet (BackgroundDescription.h) and, optionally, a "Layout"
// element naming the frame styles:
//   <Layout color="ff000000">
//     <Solid image="elements/border_solid.png" color="ff202020"/> ...
//   </Layout>
// Loading again adds to the tables; pictures and styles already stored keep their first values.
// Main thread only.
//
// The application installs its own (Installed<ElementImagesManager2>). The screens read the
// installed one, having no host that hands it in yet: BaseElementImage (every element icon),
// GroupImage, AlphabetWidget, StatusBarGoal, LayoutReaction, LayoutReactionResultForms,
// LayoutGroupsTransitions, LayoutCredits and TeaserWidgets. A new reader is added to this list.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/Game.h"
#include "kit/ofTypes.h"
#include "render/SubImage.h"

class GameFlow;
class ScalingImage;

class ElementImagesManager2 {
public:
    // Frame style numbers. 2 to 7 are the frame an icon shows; 8 to 11 the extra pictures of every icon.
    enum Style : int {
        Solid = 2,
        NoPair = 3,
        Final = 4,
        Ghost = 5,
        Duplicate = 6,
        Transparency = 7,
        Shadow = 8,
        SelectBorder = 9,
        Substrate = 10,
        Overflow = 11,
    };

    // flow: whose mark timers choose the final and no-pair frames; not owned, outlives the
    // manager. Null: no marks.
    explicit ElementImagesManager2(const GameFlow* flow = nullptr);
    // Gives back to the image manager every image reference taken.
    virtual ~ElementImagesManager2();
    ElementImagesManager2(const ElementImagesManager2&) = delete;
    ElementImagesManager2& operator=(const ElementImagesManager2&) = delete;

    // fileName: relative to the chosen image-resolution folder ("elements/elements.xml").
    void load(const std::string& fileName);
    bool isLoaded() const { return m_loaded; }
    // Packs the frame pictures and picture sheets loaded so far into one texture (each with a
    // one-texel border of its own edge, so that filtering reads what it read before) and points
    // every stored picture and frame at it, so that the layers of a card come from one texture. A
    // picture of another scale, one not decodable again, or one that does not fit stays on its
    // own image; pictures loaded afterwards too. Main thread (it makes a texture). Answers the
    // number of images moved into the atlas (0: no atlas).
    int buildAtlas();
    // The atlas, null before buildAtlas or when nothing went into it. Owned by this manager.
    ScalingImage* atlas() const { return m_atlas.get(); }

    // 5 for a ghost; else 2, 3 while the non-paired marks are on and the element has no pair, 4
    // while the final marks are on and it is final.
    int frameStyleOf(const Game::ElementInfo& element) const;
    // Opaque black for a number without a style.
    std::uint32_t getStyleColor(int style) const;
    SubImage getStyleRect(int style) const;
    SubImage getImageRect(const std::string& pictureName) const;
    SubImage getImageInnerRect(const std::string& pictureName) const;
    // The localized element name, the localized "LOCKED" for a ghost, nothing for the extra pictures.
    std::string getStateText(const std::string& elementName, int style) const;
    // The cached image of a path, loaded through the image manager once; null for "" or a failure
    // (not cached, so a later call tries again).
    ScalingImage* getImage(const std::string& path);

    // x: widest, y: tallest frame picture loaded (design units); z 0.
    ofPoint elementSize{0, 0, 0};

private:
    struct ElementPicture {
        SubImage picture;
        SubImage addition;
    };
    struct FrameStyle {
        std::string imageFile;
        SubImage frame;
        std::uint32_t color = 0xff000000u;
    };

    void storeStyle(int style, const std::string& imageFile, std::uint32_t color);
    // A whole image straight from the image manager, its reference remembered for the destructor.
    SubImage wholeImage(const std::string& path);

    std::map<std::string, ElementPicture> m_pictures;
    std::map<std::string, ScalingImage*> m_imageCache;
    std::map<int, FrameStyle> m_styles;
    const GameFlow* m_flow = nullptr;
    bool m_loaded = false;
    std::vector<std::string> m_heldImages;  // one entry per reference taken outside the cache
    std::unique_ptr<ScalingImage> m_atlas;
};
