/*
 * Draws a parallax field of twinkling stars as part of the carousel and decides where replaceable
 * items may go. Each appearance makes a new star list from the current bounds and scroll extent,
 * update advances the two phases of each star, and drawSelf turns phases and scroll position into
 * a place and an alpha. The images have their own life: a synchronous load fills the image list
 * and sets a flag, and release gives back just what that flag says is held. Stars and images meet
 * through the index into kStarImages, so both lists must keep that order.
 */
#include "screens/menus/MainMenuGallery.h"

#include <tinyxml.h>

#include <algorithm>
#include <cmath>

#include "core/Installed.h"
#include "core/XmlUtils.h"
#include "kit/ofGraphics.h"
#include "platform/host/CrtRand.h"
#include "render/ColorTint.h"
#include "render/ImageManager.h"
#include "render/ScalingImage.h"

namespace {

constexpr float kTwoPi = 2.0f * static_cast<float>(M_PI);

// The remainder runs from 0 to 1000, so the phase covers 0 to a full turn in steps of a
// thousandth.
float randomPhase() { return static_cast<float>(host::decorationRand() % 1001) / 1000.0f * kTwoPi; }

int clampByte(float value) {
    const int v = static_cast<int>(value);
    return v < 0 ? 0 : (v > 255 ? 255 : v);
}

}  // namespace

MainMenuGallery::~MainMenuGallery() {
    // After a background load the flag is false, and there is nothing to give back.
    if (m_holdsImages) releaseResources();
}

void MainMenuGallery::loadFromXml(const std::string& filePath, const TiXmlElement* element) {
    GalleryWidget::loadFromXml(filePath, element);
    // With an element, a missing attribute replaces the default count by 0; a null element leaves
    // the count alone.
    if (element) m_starCount = xmlAttrInt(element, "stars", 0);
}

void MainMenuGallery::collectItems() {
    // Never first, never last once there are two items.
    collectItemsPlacing([](std::size_t n) {
        // For n = 4 the remainder is 0 to 2 and the result 1 to 3; n of 0 or 1 is returned as it
        // is, which also keeps the modulo away from zero.
        return n >= 2 ? static_cast<std::size_t>(host::crtRand()) % (n - 1) + 1 : n;
    });
}

void MainMenuGallery::willAppear() {
    GalleryWidget::willAppear();
    // Comes after the base call because the star range is computed from the bounds and m_extent.
    makeStars();
}

void MainMenuGallery::didDisappear() { GalleryWidget::didDisappear(); }

void MainMenuGallery::makeStars() {
    m_stars.clear();
    // Wider than the view, since the scroll shifts the stars sideways and starScreenPoint takes
    // half a width off x.
    const int spanX = static_cast<int>(2 * getBounds().width + m_extent);
    const int spanY = static_cast<int>(getBounds().height);
    // Without room for them there are no stars (the positions are taken modulo the room).
    if (spanX <= 0 || spanY <= 0 || m_starCount <= 0) return;
    m_stars.reserve(static_cast<std::size_t>(m_starCount));
    for (int i = 0; i < m_starCount; ++i) {
        GalleryStar star;
        star.phaseA = randomPhase();
        star.wobble = static_cast<float>(host::decorationRand() % 1001) / 40.0f;
        star.phaseB = randomPhase();
        star.a = static_cast<float>(host::decorationRand() % 192 + 64);
        star.b = static_cast<float>(host::decorationRand() % 64 + 192);
        star.g = static_cast<float>(host::decorationRand() % 64 + 192);
        star.r = static_cast<float>(host::decorationRand() % 64 + 192);
        star.image = host::decorationRand() % static_cast<int>(kStarImages.size());
        star.size = host::decorationRand() % 10 + 10;
        star.depth = static_cast<float>(host::decorationRand() % 9);
        star.y = static_cast<float>(host::decorationRand() % spanY);
        star.x = static_cast<float>(host::decorationRand() % spanX);
        m_stars.push_back(star);
    }
}

void MainMenuGallery::update(double dtMs) {
    GalleryWidget::update(dtMs);
    // Both phases gain one radian in two seconds; a 16 ms frame adds 0.008.
    const float step = static_cast<float>(dtMs) / 2000.0f;
    for (GalleryStar& star : m_stars) {
        star.phaseA += step;
        star.phaseB += step;
    }
}

ofPoint MainMenuGallery::starScreenPoint(const GalleryStar& star) const {
    const float W = getBounds().width;
    const float S = m_position + m_dragOffset;
    // Both phases advance equally, so their difference is constant and the path is a circle of
    // radius wobble / 2 through the star's base point. The angle on it is phaseA + phaseB, which
    // takes about 6.3 seconds for a lap.
    const float dx = std::cos(star.phaseA) * std::cos(star.phaseB) * star.wobble;
    const float dy = std::cos(star.phaseA) * std::sin(star.phaseB) * star.wobble;
    // A scroll of 90 moves a star of depth 0 by 90 and one of depth 8 by 10; the added 1 also
    // avoids dividing by zero.
    return ofPoint(star.x + dx - W / 2 + S / (star.depth + 1), star.y + dy, 0);
}

// The factor 8 gives a twinkle about every 1.6 seconds. While the cosine is negative the clamp
// yields 0, so a star is dark for half of each cycle.
int MainMenuGallery::starAlpha(const GalleryStar& star) { return clampByte(star.a * std::cos(8 * star.phaseA)); }

void MainMenuGallery::drawSelf() {
    pushNoClip();
    const float W = getBounds().width;
    // Stars are placed in screen space but drawn in the widget's own, so each point goes back
    // through the inverse transform.
    const AffineMatrix2D toLocal = affineInverse(getGlobalTransform());
    for (const GalleryStar& star : m_stars) {
        const ofPoint screen = starScreenPoint(star);
        // The test uses the star's centre; the margin of 32 keeps a star whose image still reaches
        // over the edge.
        if (screen.x < -32 || screen.x > W + 32) continue;
        // Stars drawn before the images are loaded are skipped.
        if (star.image < 0 || static_cast<std::size_t>(star.image) >= m_starImages.size()) continue;
        ScalingImage* image = m_starImages[static_cast<std::size_t>(star.image)];
        if (!image) continue;
        const int alpha = starAlpha(star);
        if (alpha == 0) continue;
        setDrawColor(clampByte(star.r), clampByte(star.g), clampByte(star.b), alpha);
        const ofPoint local = affineTransformPoint(screen, toLocal);
        const float w = image->getWidth() * static_cast<float>(star.size) / 10.0f;
        const float h = image->getHeight() * static_cast<float>(star.size) / 10.0f;
        image->draw(local.x - w / 2, local.y - h / 2, w, h);
    }
    // Puts white back so that the last star's tint does not carry over to later drawing.
    setDrawColor(255, 255, 255, 255);
    popClip();
}

void MainMenuGallery::loadResources(bool async) {
    ImageManager* images = Installed<ImageManager>::get();
    // A repeated load first returns the images already held, so gets and releases stay paired.
    if (m_holdsImages) releaseResources();
    m_starImages.clear();
    if (!images) return;
    for (const char* name : kStarImages) {
        if (async) {
            images->loadInBackground(name, false, 0);
        } else {
            // A null result is stored too, which keeps the positions equal to those in
            // kStarImages; drawSelf skips it.
            m_starImages.push_back(images->getImage(name));
        }
    }
    m_holdsImages = !async;
}

void MainMenuGallery::releaseResources() {
    ImageManager* images = Installed<ImageManager>::get();
    if (images && m_holdsImages)
        for (const char* name : kStarImages) images->releaseImage(name);
    m_starImages.clear();
    m_holdsImages = false;
}
