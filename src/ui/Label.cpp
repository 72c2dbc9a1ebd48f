/*
 * Turns a text or localisation key into drawn lines. layoutText makes m_shownText from m_text,
 * wraps it and measures it; fitSizeToChildren takes the frame size from that measure, and drawSelf
 * keeps the drawn runs for later frames. A change of text drops these cached results so that the
 * next draw builds them again. The derived labels differ only in where their text comes from: a
 * property found up the tree, a reaction total or the device's version.
 */
#include "ui/Label.h"

#include <tinyxml.h>

#include "GameFlow/GameFlow.h"
#include "core/Device.h"
#include "core/LayoutValues.h"
#include "core/Localization.h"
#include "core/StringUtils.h"
#include "core/XmlUtils.h"
#include "render/ScalingFont.h"
#include "render/ScreenScaler.h"
#include "render/TextMarkup.h"
#include "ui/WidgetHost.h"

namespace {

// The whole value as hexadecimal digits; false for anything else.
bool readHex(const TiXmlElement* element, const char* name, std::uint32_t& out) {
    // Writes to the output only on success, so a missing or malformed attribute leaves the
    // caller's colour as it was.
    const char* value = element->Attribute(name);
    if (!value) return false;
    bool accepted = false;
    const unsigned parsed = parseHex(value, &accepted);
    if (accepted) out = parsed;
    return accepted;
}

}  // namespace

void Label::loadFromXml(const std::string& filePath, const TiXmlElement* element) {
    Widget::loadFromXml(filePath, element);
    if (!element) return;
    m_noFormat = xmlAttrInt(element, "no_format", 0) == 1;
    m_fontName = xmlAttrString(element, "font", "");
    std::uint32_t color = 0;
    if (readHex(element, "color", color)) setColor(color);
    if (element->Attribute("lineHeight")) {
        const int lineHeight = xmlAttrInt(element, "lineHeight", m_lineHeight);
        if (lineHeight != m_lineHeight) {
            m_lineHeight = lineHeight;
            setNeedsArrange();
        }
    }
    if (const char* align = element->Attribute("align")) {
        const std::uint32_t code = anchorFromName(align);
        if (code != m_align) {
            m_align = code;
            setNeedsArrange();
        }
    }
    // The layout's text counts as a localisation key. It is looked up in layoutText, so the
    // "empty" attribute read next still applies to it.
    if (const char* text = element->Attribute("text")) setText(true, text);
    m_emptyIfMissing = xmlAttrInt(element, "empty", 0) == 1;
    // The presence of dxShadow switches the shadow on, even with a value of 0; dyShadow and
    // colorShadow merely store their values.
    if (element->Attribute("dxShadow")) {
        m_shadowOffset.x = xmlAttrFloat(element, "dxShadow", 0);
        m_hasShadow = true;
    }
    if (element->Attribute("dyShadow")) m_shadowOffset.y = xmlAttrFloat(element, "dyShadow", 0);
    readHex(element, "colorShadow", m_shadowColor);
}

void Label::setText(bool translate, const std::string& text) {
    // Setting the same text again, as the message box does at every arrangement, keeps the
    // laid-out runs.
    if (translate == m_translate && text == m_text) return;
    m_translate = translate;
    m_text = text;
    // No arrangement is requested: the next draw lays the text out in the current frame, and a
    // caller that needs a new size must call the fit.
    m_shownText.clear();
    m_textBounds = ofRectangle();
    m_textRuns.clear();
    m_shadowRuns.clear();
}

void Label::setFont(const std::string& fontName) {
    if (fontName == m_fontName) return;
    m_fontName = fontName;
    m_shownText.clear();
    m_textBounds = ofRectangle();
    // The runs drawn in the old font go when this arrangement reaches layoutText with reset on.
    setNeedsArrange();
}

ScalingFont* Label::getFont() const {
    return widgetFont(host(), m_fontName);
}

void Label::layoutText(float maxWidth, bool reset) {
    if (reset) {
        m_textRuns.clear();
        m_shadowRuns.clear();
    }
    ScalingFont* font = getFont();
    if (m_text.empty() || !font) {
        m_shownText.clear();
        return;
    }
    // Zero asks for the frame's own width. If that is zero too, the shown text stays empty, which
    // makes a later fit lay it out again.
    if (maxWidth == 0) maxWidth = m_frame.width;
    if (maxWidth == 0) {
        m_shownText.clear();
        return;
    }
    m_shownText = m_text;
    if (m_translate)
        if (const Localization* localization = mainLocalization())
            m_shownText = localization->localize(m_text, m_emptyIfMissing);
    if (m_noFormat) {
        m_wrappedText = m_shownText;
        // Unformatted text isn't measured; with empty bounds, a fit leaves the height alone.
        m_textBounds = ofRectangle();
        return;
    }
    int widest = 0, height = 0;
    // The width limit is cut to whole units, so 199.6 wraps at 199.
    m_wrappedText = wrapMarkupText(*font, static_cast<int>(maxWidth), m_lineHeight, &widest, &height, m_shownText);
    m_textBounds = ofRectangle(0, 0, static_cast<float>(widest), static_cast<float>(height));
}

void Label::arrangeChildren() {
    Widget::arrangeChildren();
    // The frame may have changed, so the text is wrapped anew to its width and the kept runs are
    // dropped.
    layoutText(0, true);
}

bool Label::fitSizeToChildren(bool /*visibleOnly*/) {
    if (!getFont()) return true;
    ofRectangle r = m_frame;
    // A frame without width wraps at the design width and then shrinks to the widest line.
    const float width = r.width != 0 ? r.width : static_cast<float>(ScreenScaler::instance().designWidth);
    // A frame without width takes the text's own: lay it out anew, as lines wrapped to an older,
    // narrower frame (a draw of a longer text before this fit) would keep that width.
    if (m_shownText.empty() || r.width == 0) layoutText(width, true);
    // Height only grows, and width is set only when it was zero. A 200 by 50 frame with text of
    // 180 by 90 becomes 200 by 90; with text of 180 by 40 it stays as it is.
    if (m_textBounds.height > r.height) r.height = m_textBounds.height;
    if (r.width == 0) r.width = m_textBounds.width;
    setRect(r);
    return true;
}

// Bounds without height are sized at once by Label's own fit, bypassing overrides; otherwise the
// frame stands and only the text is laid out again.
void Label::fitOrRearrange() {
    if (m_bounds.height == 0)
        Label::fitSizeToChildren(false);
    else
        setNeedsArrange();
}

void Label::willAppear() {
    Widget::willAppear();
    fitOrRearrange();
}

std::uint32_t Label::fadeColor(std::uint32_t color, float alpha) {
    // Full opacity returns the colour untouched, with no rounding.
    if (alpha == 1.0f) return color;
    // Scales the alpha in the top byte and cuts off the fraction: 0xFFFF0000 at 0.5 gives 127.5,
    // so 0x7FFF0000.
    const auto a = static_cast<std::uint32_t>(static_cast<float>(color >> 24) / 255.0f * alpha * 255.0f);
    return (color & 0x00FFFFFFu) | ((a & 0xFFu) << 24);
}

void Label::drawSelf() {
    ScalingFont* font = getFont();
    if (!font || m_text.empty()) return;
    const float alpha = getAlpha();
    const std::uint32_t textColor = fadeColor(m_textColor, alpha);
    const std::uint32_t shadowColor = fadeColor(m_shadowColor, alpha);
    const ofRectangle box = getBounds();
    ofRectangle shadowBox = box;
    shadowBox.x += m_shadowOffset.x;
    shadowBox.y += m_shadowOffset.y;
    const auto lineHeight = static_cast<float>(m_lineHeight);
    TextImageSource* images = widgetTextImages(host());
    // The shadow is drawn first so that the text lies over it. Empty runs mean "not laid out yet":
    // the first draw stores them and later draws replay them with the current faded colour.
    if (m_hasShadow) {
        if (m_shadowRuns.empty()) {
            layoutText(0, false);
            m_shadowRuns =
                drawMarkupText(*font, m_align, shadowBox, m_shownText, !m_noFormat, shadowColor, lineHeight, images);
            removeImagePieces(m_shadowRuns);
        } else {
            drawTextLines(*font, lineHeight, shadowColor, m_shadowRuns, images);
        }
    }
    if (m_textRuns.empty()) {
        // No reset here, as it would discard the shadow runs stored just above.
        layoutText(0, false);
        m_textRuns = drawMarkupText(*font, m_align, box, m_shownText, !m_noFormat, textColor, lineHeight, images);
    } else {
        drawTextLines(*font, lineHeight, textColor, m_textRuns, images);
    }
}

void PropertyLabel::loadFromXml(const std::string& filePath, const TiXmlElement* element) {
    Label::loadFromXml(filePath, element);
    if (element) m_template = xmlAttrString(element, "text", "");
}

void PropertyLabel::willAppear() {
    // A text of "$title" shows the property "title" as found at this appearance; later changes
    // wait for the next one. Text without the dollar sign stays as loaded.
    if (!m_template.empty() && m_template[0] == '$')
        setText(m_translate, findPropertyUpwards(this, m_template.substr(1)));
    Widget::willAppear();
    // Follows setText, so the size is taken from the new text. The call above goes to Widget
    // rather than Label, which would fit as well.
    fitOrRearrange();
}

void ReactionPropertyLabel::loadFromXml(const std::string& filePath, const TiXmlElement* element) {
    Label::loadFromXml(filePath, element);
    if (element) m_property = xmlAttrString(element, "property", "");
}

void ReactionPropertyLabel::willAppear() {
    const GameFlow* flow = widgetGameFlow();
    // Without a game flow the label shows 0.
    const std::int32_t total = flow ? flow->getReactionPropertyTotal(m_property) : 0;
    setText(false, std::to_string(total));
    Widget::willAppear();
    fitOrRearrange();
}

void VersionWidget::loadFromXml(const std::string& filePath, const TiXmlElement* element) {
    Label::loadFromXml(filePath, element);
    if (!element) return;
    Device* device = widgetDevice();
    // Replaces any text from the layout, untranslated. Without a device the text is empty and
    // nothing is drawn.
    setText(false, device ? device->getVersion() : std::string());
    if (const char* align = element->Attribute("screen_align")) {
        const std::uint32_t code = anchorFromName(align);
        // Shares m_align with the "align" attribute and is read after it, so screen_align wins
        // when both are given.
        if (code != m_align) {
            m_align = code;
            setNeedsArrange();
        }
    }
}
