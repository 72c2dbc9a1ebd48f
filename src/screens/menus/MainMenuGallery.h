#pragma once
// The main menu's carousel ("MainMenuGallery"): a gallery that draws a field of twinkling stars
// behind its items. The stars keep their place on the screen, drift on small ellipses and move
// sideways with the scroll, the deeper the slower, which gives the menu its depth. Replaceable
// items are never placed first or last. Main thread only.

#include <array>
#include <string>
#include <vector>

#include "screens/menus/GalleryWidget.h"

class ScalingImage;

struct GalleryStar {
    float x = 0, y = 0;
    float depth = 0;     // 0 moves with the carousel, 8 one ninth as far
    float phaseA = 0;    // radians; twinkle and wobble
    float wobble = 0;    // radius, design units
    float phaseB = 0;    // radians
    int size = 10;       // tenths of the image's size
    int image = 0;       // index into the star images
    float r = 255, g = 255, b = 255, a = 255;
};

class MainMenuGallery : public GalleryWidget {
public:
    static constexpr int kDefaultStars = 150;
    static constexpr std::array<const char*, 6> kStarImages = {
        "play_menu/star_01.png", "play_menu/star_02.png", "play_menu/star_03.png",
        "play_menu/star_04.png", "play_menu/star_05.png", "play_menu/star_06.png"};

    MainMenuGallery() = default;
    explicit MainMenuGallery(const std::string& name) : GalleryWidget(name) {}
    ~MainMenuGallery() override;

    // "stars": the number of stars (0 when absent).
    void loadFromXml(const std::string& filePath, const TiXmlElement* element) override;
    // New stars with new random values, after the items are collected.
    void willAppear() override;
    void didDisappear() override;
    void drawSelf() override;
    void loadResources(bool async) override;
    void releaseResources() override;
    void collectItems() override;
    void update(double dtMs) override;

    const std::vector<GalleryStar>& getStars() const { return m_stars; }
    std::vector<GalleryStar>& stars() { return m_stars; }
    int getStarCount() const { return m_starCount; }
    void setStarCount(int count) { m_starCount = count; }
    // Where the star is drawn now, in screen (gallery parent) space before the inverse transform.
    ofPoint starScreenPoint(const GalleryStar& star) const;
    // The twinkle alpha, 0..255 after the colour setter's limits.
    static int starAlpha(const GalleryStar& star);

private:
    void makeStars();

    std::vector<ScalingImage*> m_starImages;  // held in the image manager between load and release
    bool m_holdsImages = false;
    int m_starCount = kDefaultStars;
    std::vector<GalleryStar> m_stars;
};
