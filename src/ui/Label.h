#pragma once
// The text widget ("Text"): a text, or the localised text of a key, in a named font of the
// installed FontManager and a colour with colour markup, aligned and wrapped in its bounds, with
// an optional drop shadow. The text is laid out once per change; every frame redraws the cached
// pieces. PropertyLabel ("PropertyText") takes its text from a widget property when it appears;
// ReactionPropertyLabel ("ReactionPropertyText") from a total over the reactions of every game.
// Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "render/TextLayout.h"
#include "ui/Widget.h"

class ScalingFont;

class Label : public Widget {
public:
    Label() = default;
    explicit Label(const std::string& name) : Widget(name) {}

    void loadFromXml(const std::string& filePath, const TiXmlElement* element) override;
    // A label of height 0 fits its text; any other is laid out again at the next update.
    void willAppear() override;
    void drawSelf() override;
    // Grows the height to the text (never shrinks it) and takes the text width when it has none;
    // the argument is not used. True.
    bool fitSizeToChildren(bool visibleOnly) override;
    void arrangeChildren() override;
    // The text colour; the widget's own colour word (its alpha) stays what getColor answers.
    void setColor(std::uint32_t color) override { m_textColor = color; }

    // Nothing when both equal what is held; otherwise the layout is made again at the next draw.
    virtual void setText(bool translate, const std::string& text);
    virtual std::uint32_t getTextColor() const { return m_textColor; }
    // Unwrapped, one line as written (markup still applies).
    void setNoFormat(bool noFormat) { m_noFormat = noFormat; }
    // Width 0: the frame's width. Empties the shown text when there is no text, font or width.
    virtual void layoutText(float maxWidth, bool reset);

    void setFont(const std::string& fontName);
    const std::string& getFontName() const { return m_fontName; }
    // The layout's "lineHeight", design units; 0 for the font's own.
    int getLineHeight() const { return m_lineHeight; }
    // Null when the installed font registry has no such font (or there is none).
    ScalingFont* getFont() const;
    const std::string& getText() const { return m_text; }
    bool isTranslated() const { return m_translate; }
    const std::string& getShownText() const { return m_shownText; }
    const ofRectangle& getTextBounds() const { return m_textBounds; }
    std::uint32_t getAlign() const { return m_align; }
    bool hasShadow() const { return m_hasShadow; }
    const ofPoint& getShadowOffset() const { return m_shadowOffset; }
    std::uint32_t getShadowColor() const { return m_shadowColor; }
    const std::vector<TextPiece>& getTextRuns() const { return m_textRuns; }

    // The colour with its alpha byte scaled by the widget alpha, unless that is exactly 1.
    static std::uint32_t fadeColor(std::uint32_t color, float alpha);

protected:
    bool m_hasShadow = false;
    ofPoint m_shadowOffset{0, 0, 0};
    std::uint32_t m_shadowColor = 0xFF000000u;
    std::vector<TextPiece> m_shadowRuns;
    std::string m_fontName;
    bool m_translate = false;
    std::string m_text;
    bool m_emptyIfMissing = false;
    std::uint32_t m_align = 0x200;
    int m_lineHeight = 0;
    std::uint32_t m_textColor = 0xFFFFFFFFu;
    std::string m_shownText;
    std::string m_wrappedText;
    ofRectangle m_textBounds;
    std::vector<TextPiece> m_textRuns;
    bool m_noFormat = false;

    // The rule of willAppear after the base's appearing.
    void fitOrRearrange();
};

class PropertyLabel : public Label {
public:
    PropertyLabel() = default;
    explicit PropertyLabel(const std::string& name) : Label(name) {}
    void loadFromXml(const std::string& filePath, const TiXmlElement* element) override;
    // A template "$name" shows the property of the label or its nearest ancestor that has it.
    void willAppear() override;
    const std::string& getTemplate() const { return m_template; }

private:
    std::string m_template;
};

class ReactionPropertyLabel : public Label {
public:
    ReactionPropertyLabel() = default;
    explicit ReactionPropertyLabel(const std::string& name) : Label(name) {}
    void loadFromXml(const std::string& filePath, const TiXmlElement* element) override;
    // Shows the total of the property over the reactions made in every game ("0" without a flow).
    void willAppear() override;

private:
    std::string m_property;
};

// The application's version text ("VersionWidget"), shown as it is; "screen_align" aligns it.
class VersionWidget : public Label {
public:
    VersionWidget() = default;
    explicit VersionWidget(const std::string& name) : Label(name) {}
    void loadFromXml(const std::string& filePath, const TiXmlElement* element) override;
};
