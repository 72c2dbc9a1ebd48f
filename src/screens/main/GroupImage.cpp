#include "screens/main/GroupImage.h"

#include <algorithm>
#include <cmath>
#include <tinyxml.h>
#include <vector>

#include "GameFlow/GameFlow.h"
#include "core/Installed.h"
#include "core/Localization.h"
#include "core/XmlUtils.h"
#include "kit/ofGraphics.h"
#include "render/ElementImagesManager2.h"
#include "render/FontManager.h"
#include "render/ImageManager.h"
#include "render/ScalingFont.h"
#include "render/ScalingImage.h"
#include "render/TextLayout.h"
#include "render/TextMarkup.h"
#include "screens/main/GroupImagesManager.h"
#include "ui/LayoutManager.h"
#include "ui/WidgetHost.h"

namespace {

constexpr std::uint32_t kCentre = 0x222;
// A name is squeezed no further than this while a smaller font shows it whole at a larger size.
constexpr float kLeastTextScale = 0.8f;

bool readFlag(const TiXmlElement* element, const char* name, bool fallback) {
    const char* value = element->Attribute(name);
    if (!value) return fallback;
    const std::string text = value;
    return text == "1" || text == "true";
}

}  // namespace

GroupImage::GroupImage() { construct(); }

GroupImage::GroupImage(const std::string& group, const std::string& widgetName, GroupImagesManager* groups)
    : KButton(widgetName.empty() ? group : widgetName), m_group(group), m_groups(groups) {
    construct();
}

void GroupImage::construct() {
    m_mark.setAutoSize(true);
    addChild(&m_mark, 0, true);
    ofPoint size(0, 0, 0);
    if (m_groups) size = m_groups->groupPictureSize;
    setSize(ofRectangle(0, 0, std::trunc(size.x), std::trunc(size.y)));
    setHoverable(false);
    setOptions(getOptions() & ~kPressEffectsOption);
}

GroupImage::~GroupImage() {
    ImageManager* images = Installed<ImageManager>::get();
    if (images && !m_markName.empty() && m_mark.getImage()) images->releaseImage(m_markName);
    if (images && m_haloImage) images->releaseImage(kHaloImage, false);
    m_haloImage = nullptr;
    // The mark is a member: it leaves the child list before it goes.
    removeChild(&m_mark);
}

GroupImagesManager* GroupImage::groupImages() const { return m_groups ? m_groups : groupImagesOf(*this); }

void GroupImage::setGroupImages(GroupImagesManager* groups) {
    m_groups = groups;
    const ofPoint size = groups ? groups->groupPictureSize : ofPoint(0, 0, 0);
    setSize(ofRectangle(0, 0, std::trunc(size.x), std::trunc(size.y)));
}

void GroupImage::loadFromXml(const std::string& filePath, const TiXmlElement* element) {
    KButton::loadFromXml(filePath, element);
    if (!element) return;
    m_group = xmlAttrString(element, "group", m_group);
    m_showBadge = readFlag(element, "show_badge", m_showBadge);
    m_showHalo = readFlag(element, "show_halo", m_showHalo);
    m_showText = readFlag(element, "show_text", m_showText);
}

void GroupImage::setGroup(const std::string& group) {
    if (group == m_group) return;
    willDisappear();
    didDisappear();
    m_group = group;
    willAppear();
    didAppear();
}

void GroupImage::copyFrom(const GroupImage& other) {
    if (&other == this) return;
    willDisappear();
    didDisappear();
    setGroup(other.m_group);
    setRect(other.getRect());
    setAlpha(other.getAlpha());
    if (other.getTransform().rotation() != getTransform().rotation()) setRotation(other.getTransform().rotation());
    m_showBadge = other.m_showBadge;
    m_showHalo = other.m_showHalo;
    m_showText = other.m_showText;
    willAppear();
}

void GroupImage::loadResources(bool async) {
    KButton::loadResources(async);
    GroupImagesManager* groups = groupImages();
    const SubImage picture = groups ? groups->getGroupImage(m_group) : SubImage{};
    // Not a state picture: the button's state changes must not put the whole atlas back.
    setSubImage(picture);
    fitToImage(false);
    // Without a layout index the layouts count as landscape: no halo.
    WidgetHost* host = this->host();
    LayoutManager* layouts = host ? host->getLayoutManager() : nullptr;
    const bool landscape = !layouts || layouts->landscape;
    if (!landscape && !m_haloImage)
        if (ImageManager* images = Installed<ImageManager>::get()) m_haloImage = images->getImage(kHaloImage);
    if (!landscape) m_haloColor = groups ? groups->getGroupColor(m_group) : GroupImagesManager::kDefaultColor;
    setSoundName("");
}

void GroupImage::releaseResources() {
    setMark("");
    if (m_haloImage)
        if (ImageManager* images = Installed<ImageManager>::get()) images->releaseImage(kHaloImage, false);
    m_haloImage = nullptr;
    KButton::releaseResources();
}

void GroupImage::willAppear() {
    KButton::willAppear();
    if (m_showText) layOutText();
}

std::string GroupImage::badgeFor(std::uint32_t newCount) {
    switch (newCount) {
        case 0: return "";
        case 1: return "interface/new1.png";
        case 2: return "interface/new2.png";
        default: return "interface/new3.png";
    }
}

void GroupImage::update(double dtMs) {
    if (m_showBadge) {
        std::uint32_t count = 0;
        if (GameFlow* flow = widgetGameFlow())
            if (Game* game = flow->getCurrentGame()) count = game->getNewCount(m_group);
        setMark(badgeFor(count));
    }
    KButton::update(dtMs);
}

void GroupImage::setMark(const std::string& name) {
    if (name == m_markName) return;
    ImageManager* images = Installed<ImageManager>::get();
    if (!m_markName.empty() && m_mark.getImage() && images) images->releaseImage(m_markName);
    m_mark.clearImage();
    m_markName.clear();
    m_markName = name;
    if (!name.empty() && images) m_mark.setImage(images->getImage(name));
    m_mark.setPosition(-20, -60);
    setNeedsArrange();
}

void GroupImage::arrangeChildren() {
    KButton::arrangeChildren();
    m_mark.fitToImage(true);
    const ofRectangle xml = getXmlRect();
    ofRectangle mark = m_mark.getRect();
    // A button built in code has no layout size: the badge keeps its picture's own size.
    if (xml.width > 0) mark.width *= m_bounds.width / xml.width;
    if (xml.height > 0) mark.height *= m_bounds.height / xml.height;
    m_mark.setSize(ofRectangle(0, 0, mark.width, mark.height));
    m_mark.setRect(ofRectangle(m_bounds.width - mark.width, 0, mark.width, mark.height));
}

int GroupImage::haloAlpha(float scale, std::uint32_t haloColor) {
    const double limit = static_cast<double>(haloColor >> 24) / 255.0;
    // (s - 0.8) / 0.2, written so that full size gives exactly 1
    return static_cast<int>(255.0 * std::clamp(5.0 * static_cast<double>(scale) - 4.0, 0.0, limit));
}

ofRectangle GroupImage::textRectFor(float w, float h) {
    ofRectangle rect;
    rect.width = w == 0 ? 0 : w - 4;
    rect.x = (w - rect.width) / 2 + 1;
    rect.y = 2 * h / 3 - 3;
    rect.height = h == 0 ? 0 : h / 8 + 4;
    return rect;
}

ofPoint GroupImage::fullPictureSize() const {
    ofPoint size(0, 0, 0);
    if (GroupImagesManager* groups = groupImages()) size = groups->groupPictureSize;
    size.x = std::trunc(size.x);
    size.y = std::trunc(size.y);
    if (size.x <= 0 || size.y <= 0) size = ofPoint(m_texRect.width, m_texRect.height, 0);
    return size;
}

void GroupImage::layOutText() {
    m_nameFont = nullptr;
    m_smallNameFont = nullptr;
    m_textScale = 1.0f;
    if (FontManager* fonts = widgetService<FontManager>(host())) {
        m_nameFont = fonts->getFont("group");
        if (!m_nameFont) {
            m_nameFont = fonts->getFont("medium");
            m_smallNameFont = fonts->getFont("small");
        }
    }
    m_textRect = textRectFor(m_frame.width, m_frame.height);
    m_laidOutSize = ofPoint(m_frame.width, m_frame.height, 0);
    ElementImagesManager2* elements = Installed<ElementImagesManager2>::get();
    m_textColor = elements ? elements->getStyleColor(ElementImagesManager2::Solid) : 0xff000000u;
    const std::string text = localizeOrKey(m_group);
    m_fitLevel = 0;
    if (!m_nameFont) {
        m_text = text;
        return;
    }
    const int width = static_cast<int>(m_textRect.width);
    int height = 0;
    m_text = wrapMarkupText(*m_nameFont, width, 0, nullptr, &height, text);
    // A name fits when it stands on the strip with no word broken.
    auto fits = [&](const ScalingFont& font) {
        return m_textRect.height >= static_cast<float>(height) && wordsFitWhole(font, width, text);
    };
    if (fits(*m_nameFont) || !m_smallNameFont) {
        shrinkToWholeWords(*m_nameFont, text);
        return;
    }
    m_fitLevel = 1;
    // The small pictures of both grids and the open group's header: the largest smaller font in
    // which the name stands on the strip in one piece; failing that, the one that draws it largest
    // squeezed no further than kLeastTextScale (a squeezed font reads thin and blurred, a smaller
    // one is drawn at its own size); failing that, the smallest, squeezed as far as it must be.
    FontManager* fonts = widgetService<FontManager>(host());
    std::vector<ScalingFont*> chain{m_smallNameFont};
    for (const char* smaller : {"verysmall", "veryverysmall", "tiny"})
        if (ScalingFont* font = fonts ? fonts->getFont(smaller) : nullptr) chain.push_back(font);
    ScalingFont* chosen = nullptr;
    float largest = 0;
    for (ScalingFont* font : chain) {
        m_text = wrapMarkupText(*font, width, 0, nullptr, &height, text);
        if (fits(*font)) {
            m_smallNameFont = font;
            return;
        }
        // A name of more lines than the strip holds is no candidate: only one line may stand over
        // the strip's edges, as the smallest font's would.
        const int wide = wholeWordsWidth(*font, width, text);
        const float scale = static_cast<float>(width) / static_cast<float>(wide);
        int lines = 0;
        wrapMarkupText(*font, wide, 0, nullptr, &lines, text);
        const float unit = ScalingFont::scaleFactor() > 0 ? ScalingFont::scaleFactor() : 1.0f;
        const bool oneLine = static_cast<float>(lines) < 1.5f * font->getScaledLineHeight() / unit;
        const float drawn = font->pixelSize() * scale;
        if (scale >= kLeastTextScale && (oneLine || static_cast<float>(lines) * scale <= m_textRect.height) &&
            drawn > largest) {
            chosen = font;
            largest = drawn;
        }
    }
    m_smallNameFont = chosen ? chosen : chain.back();
    m_text = wrapMarkupText(*m_smallNameFont, width, 0, nullptr, &height, text);
    shrinkToWholeWords(*m_smallNameFont, text);
}

int GroupImage::wholeWordsWidth(const ScalingFont& font, int width, const std::string& text) {
    if (width <= 0 || wordsFitWhole(font, width, text)) return width;
    int widest = 0;
    wordsFitWhole(font, width, text, &widest);
    int wide = std::max(width, widest);
    while (!wordsFitWhole(font, wide, text) && wide < 4 * widest + 8) ++wide;
    return wide;
}

float GroupImage::wholeWordsScale(const ScalingFont& font, int width, const std::string& text) {
    return width <= 0 ? 1.0f : static_cast<float>(width) / static_cast<float>(wholeWordsWidth(font, width, text));
}

void GroupImage::shrinkToWholeWords(const ScalingFont& font, const std::string& text) {
    const int width = static_cast<int>(m_textRect.width);
    if (width <= 0 || wordsFitWhole(font, width, text)) return;
    // A word longer than the strip even in the smallest font: the name is drawn smaller, wrapped
    // only between words, rather than broken inside one ("Element/s").
    const int wide = wholeWordsWidth(font, width, text);
    m_textScale = static_cast<float>(width) / static_cast<float>(wide);
    int height = 0;
    m_text = wrapMarkupText(font, wide, 0, nullptr, &height, text);
}

void GroupImage::drawSelf() {
    KButton::drawSelf();
    if (m_showHalo && m_haloImage) {
        const ofPoint full = fullPictureSize();
        if (full.x > 0 && full.y > 0) {
            const float sx = m_bounds.width / full.x, sy = m_bounds.height / full.y;
            const int alpha = haloAlpha(std::min(sx, sy), m_haloColor);
            // The screen's blending and colour come back for whatever is drawn next.
            ofPushStyle();
            ofEnableAlphaBlending();
            ofSetColor(static_cast<int>((m_haloColor >> 16) & 0xff), static_cast<int>((m_haloColor >> 8) & 0xff),
                       static_cast<int>(m_haloColor & 0xff), alpha);
            const float w = m_haloImage->getWidth() * sx, h = m_haloImage->getHeight() * sy;
            m_haloImage->draw((m_bounds.width - w) / 2, (m_bounds.height - h) / 2, w, h);
            ofPopStyle();
        }
    }
    if (m_showText) {
        // Laid out again for a new size: a picture placed after it appeared, or growing.
        // Or a picture that appeared before it joined its tree, without fonts then.
        if (m_laidOutSize.x != m_frame.width || m_laidOutSize.y != m_frame.height ||
            (!m_nameFont && host() && host()->service<FontManager>()))
            layOutText();
        m_textRect = textRectFor(m_frame.width, m_frame.height);
        ScalingFont* font = textFont();
        if (font && m_textScale < 1.0f) {
            const float s = m_textScale;
            const ofRectangle& r = m_textRect;
            ofPushMatrix();
            ofTranslate(r.x + r.width / 2, r.y + r.height / 2);
            ofScale(s, s);
            drawMarkupText(*font, kCentre, ofRectangle(-r.width / (2 * s), -r.height / (2 * s), r.width / s, r.height / s),
                           m_text, false, m_textColor, 0, widgetTextImages(host()));
            ofPopMatrix();
        } else if (font) {
            drawMarkupText(*font, kCentre, m_textRect, m_text, false, m_textColor, 0, widgetTextImages(host()));
        }
    }
}
