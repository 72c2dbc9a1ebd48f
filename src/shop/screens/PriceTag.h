#pragma once
// A price beside an icon ("PriceTag"): the text goes to a label of its own ("price"), the icon
// ("tag") is an image from the image manager, "shop/lightning.png" unless given. Message boxes
// reach it through PriceDisplay. Main thread only.
//
// Attributes after the widget's own: "font", "color" (hexadecimal; taken only when the whole text
// is one), "lineHeight" (the icon's height; 0: the font's line), "align" (an anchor name: its low
// four bits place horizontally, 1 left, 2 centre, 3 right; the next four vertically, 0x10 top,
// 0x20 centre, 0x30 bottom), "text" (translated), "space" (added before the text), "price_icon".
// Right and bottom alignment put the text against the tag's own right and bottom edges. Without
// "align" the icon sits at the left with the text beside it, centred on the icon.

#include <cstdint>
#include <string>

#include "core/Factory.h"
#include "ui/PriceDisplay.h"
#include "ui/Widget.h"

class KImage;
class Label;

class PriceTag : public Widget, public PriceDisplay {
public:
    static constexpr const char* kDefaultIcon = "shop/lightning.png";
    static constexpr float kIconGap = 4;
    static constexpr const char* kFont = "default";
    static constexpr std::uint32_t kTextColor = 0xFF402010u;
    // The text starts this far into the icon (in icon widths) when aligned.
    static constexpr float kIconOverlap = 0.8f;

    PriceTag();
    ~PriceTag() override;

    void loadFromXml(const std::string& filePath, const TiXmlElement* element) override;

    void setText(bool translate, const std::string& text) override;
    const std::string& getText() const override;
    // With the resources loaded the old icon is let go and the new one shown; otherwise only kept
    // for the next load. Empty: the default icon.
    void setIcon(const std::string& imagePath) override;
    const std::string& getIconPath() const { return m_iconPath; }

    void loadResources(bool async) override;
    // Lets the icon go; the icon name goes back to the default.
    void releaseResources() override;
    void arrangeChildren() override;
    // Places the icon and the text first, so the size covers the current text.
    bool fitSizeToChildren(bool visibleOnly) override;

    Label* getLabel() const { return m_label; }
    KImage* getIcon() const { return m_icon; }
    std::uint32_t getAlign() const { return m_align; }
    float getSpace() const { return m_space; }
    float getLineHeight() const { return m_lineHeight; }
    void setAlign(std::uint32_t align) { m_align = align; setNeedsArrange(); }
    void setSpace(float space) { m_space = space; setNeedsArrange(); }
    void setLineHeight(float height) { m_lineHeight = height; setNeedsArrange(); }

private:
    void placeChildren();
    void placeAligned();

    Label* m_label = nullptr;  // owned child "price"
    KImage* m_icon = nullptr;  // owned child "tag"
    std::string m_iconPath = kDefaultIcon;
    std::string m_heldIcon;  // the icon whose image-manager reference is held; empty for none
    std::uint32_t m_align = 0;
    float m_space = 0;
    float m_lineHeight = 0;
};

// "PriceTag" into the registry.
void registerPriceTagClass(Factory& registry = Factory::instance());
