#pragma once
// A price beside an icon ("PriceTag"): the text goes to a label of its own, the icon is an image
// from the image manager ("shop/lightning.png" unless given). Message boxes reach it through
// PriceDisplay. Main thread only.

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

    PriceTag();
    ~PriceTag() override;

    void setText(bool translate, const std::string& text) override;
    const std::string& getText() const override;
    // With the resources loaded the old icon is let go and the new one shown; otherwise only kept
    // for the next load.
    void setIcon(const std::string& imagePath) override;
    const std::string& getIconPath() const { return m_iconPath; }

    void loadResources(bool async) override;
    void releaseResources() override;
    // Icon first, then the label beside it, both from the left edge.
    void arrangeChildren() override;
    // Places the icon and the text first, so the size covers the current text.
    bool fitSizeToChildren(bool visibleOnly) override;

    Label* getLabel() const { return m_label; }
    KImage* getIcon() const { return m_icon; }

private:
    void placeChildren();

    Label* m_label = nullptr;  // owned child
    KImage* m_icon = nullptr;  // owned child
    std::string m_iconPath = kDefaultIcon;
    std::string m_heldIcon;  // the icon whose image-manager reference is held; empty for none
};

// "PriceTag" into the registry.
void registerPriceTagClass(Factory& registry = Factory::instance());
