/*
 * Loads, sizes and draws a widget's image. The layout supplies path, texture rectangle, content
 * mode and flips; loadResources fetches the image later, and setSubImage stores image and
 * rectangle together before fitToImage sizes an auto-sized frame. Drawing goes from m_texRect
 * through Flip::flipRect and contentRect to drawSubsection. The nine-slice variant shares this
 * state but cuts texture and bounds with sliceRect, and falls back to the plain drawing when its
 * corners don't fit.
 */
#include "ui/KImage.h"

#include <algorithm>
#include <cmath>
#include <tinyxml.h>

#include "core/Installed.h"
#include "core/StringUtils.h"
#include "core/XmlUtils.h"
#include "render/ColorTint.h"
#include "render/ImageManager.h"

SubImage wholeSubImage(ScalingImage* image) {
    if (!image) return {};
    return {image, ofRectangle(0, 0, image->getWidth(), image->getHeight())};
}

void KImage::loadFromXml(const std::string& filePath, const TiXmlElement* element) {
    Widget::loadFromXml(filePath, element);
    if (!element) return;
    // A frame without any size marks the widget auto-sized, so the image sets the frame once it
    // arrives through setSubImage. While there is no image the fit does nothing.
    if (m_frame.width == 0 && m_frame.height == 0) {
        m_autoSize = true;
        fitToImage(false);
    }
    const std::string image = xmlAttrString(element, "image", "");
    if (!image.empty()) m_imagePath = resolveRelativePath(filePath, image);
    if (const char* texRect = element->Attribute("tex_rect"); texRect && !m_imagePath.empty()) {
        int v[4] = {0, 0, 0, 0};
        parseInts4(texRect, v);
        m_image = nullptr;
        m_texRect = ofRectangle(static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2]),
                                static_cast<float>(v[3]));
    }
    const std::string mode = xmlAttrString(element, "content_mode", "");
    // A missing or unknown mode name means stretching.
    m_contentMode = mode == "AspectFit" ? kAspectFit : mode == "AspectFill" ? kAspectFill : kStretch;
    setFlipX(xmlAttrInt(element, "flip_x", 0) != 0);
    setFlipY(xmlAttrInt(element, "flip_y", 0) != 0);
}

void KImage::loadResources(bool async) {
    if (m_imagePath.empty()) return;
    ImageManager* images = Installed<ImageManager>::get();
    if (!images) return;
    if (async) {
        images->loader().addRequest(m_imagePath);
        return;
    }
    ScalingImage* image = images->getImage(m_imagePath);
    // A rectangle without area stands for the whole image. The first load fills m_texRect, so a
    // load after releaseResources reuses that rectangle.
    if (m_texRect.width == 0 || m_texRect.height == 0)
        setSubImage(wholeSubImage(image));
    else
        setSubImage({image, m_texRect});
}

void KImage::releaseResources() {
    if (!m_imagePath.empty()) {
        // After a mere async request m_image is still null, and nothing is released.
        if (m_image)
            if (ImageManager* images = Installed<ImageManager>::get()) images->releaseImage(m_imagePath);
        m_image = nullptr;
    }
    // Has an effect only for an image given in code, since one with a path has just been dropped.
    fitToImage(false);
}

void KImage::setImage(ScalingImage* image) { setSubImage(wholeSubImage(image)); }

void KImage::clearImage() {
    m_image = nullptr;
    m_texRect = ofRectangle();
}

void KImage::setSubImage(const SubImage& sub) {
    m_image = sub.image;
    m_texRect = sub.rect;
    // Comes last because the fit reads the image and rectangle stored above.
    fitToImage(false);
}

void KImage::fitToImage(bool force) {
    if (!(m_autoSize || force) || !m_image) return;
    const ofRectangle xml = getXmlRect();
    // A layout size in either direction wins unless forced. With no layout size and a 64 by 32
    // texture rectangle, the frame keeps its position and becomes 64 by 32.
    if ((xml.width == 0 && xml.height == 0) || force)
        setRect(ofRectangle(m_frame.x, m_frame.y, m_texRect.width, m_texRect.height));
    else
        setRect(xml);
}

bool KImage::fitSizeToChildren(bool visibleOnly) {
    Widget::fitSizeToChildren(visibleOnly);
    // Forced, so an image's size replaces the one the children gave; without an image the
    // children's fit stands.
    fitToImage(true);
    return true;
}

ofRectangle KImage::contentRect(const ofRectangle& source, const ofRectangle& bounds, int mode) {
    if (mode != kAspectFill && mode != kAspectFit) return ofRectangle(0, 0, bounds.width, bounds.height);
    // A mirrored source has a negative size; the fit keeps the image's aspect either way.
    const float sw = std::fabs(source.width);
    const float sh = std::fabs(source.height);
    if (sw == 0 || sh == 0) return {};
    const float sx = bounds.width / sw;
    const float sy = bounds.height / sh;
    // A 200 by 100 source in 100 by 100 bounds has sx 0.5 and sy 1. Fit takes 0.5 and gives 100 by
    // 50 at (0, 25); fill takes 1 and gives 200 by 100 at (-50, 0), overhanging both sides.
    const float scale = mode == kAspectFill ? std::max(sx, sy) : std::min(sx, sy);
    ofRectangle d;
    d.width = sw * scale;
    d.height = sh * scale;
    d.x = (bounds.width - d.width) * 0.5f;
    d.y = (bounds.height - d.height) * 0.5f;
    return d;
}

ofRectangle KImage::sliceRect(const ofRectangle& r, int cell, float cw, float ch) {
    if (cell < 0 || cell > 8) return r;
    ofRectangle out;
    // The remainder picks the column, the quotient below the row. A width of 100 with cw 10 gives
    // columns of 10, 80 and 10; cw over half the width would make the middle negative, which
    // KImageScale9 rules out before slicing.
    switch (cell % 3) {
        case 0: out.x = r.x; out.width = cw; break;
        case 1: out.x = r.x + cw; out.width = r.width - 2 * cw; break;
        default: out.x = r.x + r.width - cw; out.width = cw; break;
    }
    switch (cell / 3) {
        case 0: out.y = r.y; out.height = ch; break;
        case 1: out.y = r.y + ch; out.height = r.height - 2 * ch; break;
        default: out.y = r.y + r.height - ch; out.height = ch; break;
    }
    return out;
}

// Needs a non-null m_image, which the callers check. The mirrored sign stays in the source
// rectangle, while the target size is positive in the fitted modes.
void KImage::drawImage() {
    const ofRectangle source = Flip::flipRect(m_texRect, this);
    const ofRectangle target = contentRect(source, m_bounds, m_contentMode);
    if (target.width == 0 || target.height == 0) return;
    m_image->drawSubsection(target.x, target.y, target.width, target.height, source.x, source.y, source.width,
                            source.height);
}

void KImage::drawSelf() {
    if (!m_image || m_frame.width == 0 || m_frame.height == 0) return;
    setDrawColor(255, 255, 255, 255);
    drawImage();
}

void KImageScale9::drawSelf() {
    if (!m_image || m_frame.width == 0 || m_frame.height == 0) return;
    if (m_texRect.width == 0 || m_texRect.height == 0) return;
    const float cw = m_texRect.width / 3.0f;
    const float ch = m_texRect.height / 3.0f;
    // Corners are drawn at their texture size. A 90 wide texture has corners of 30, so bounds
    // narrower than 60 take the plain path.
    if (2 * cw > m_bounds.width || 2 * ch > m_bounds.height) {
        KImage::drawSelf();
        return;
    }
    setDrawColor(255, 255, 255, 255);
    for (int i = 0; i < 9; ++i) {
        const ofRectangle s = sliceRect(m_texRect, i, cw, ch);
        const ofRectangle d = sliceRect(m_bounds, i, cw, ch);
        m_image->drawSubsection(d.x, d.y, d.width, d.height, s.x, s.y, s.width, s.height);
    }
}
