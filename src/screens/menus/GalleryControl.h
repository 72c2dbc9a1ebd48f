#pragma once
// The page control of a carousel ("GalleryControl"): a "previous" button, one dot per item of the
// gallery named by "scroll" (a widget path from the control) with the front item's dot lit, and a
// "next" button; the buttons and the dot come from the layout files "prev", "next" and "dot".
// Without its gallery the control hides itself. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "ui/KButton.h"
#include "ui/Widget.h"

class GalleryWidget;

class GalleryControl : public Widget, public KButtonDelegate {
public:
    GalleryControl() = default;
    explicit GalleryControl(const std::string& name) : Widget(name) {}
    ~GalleryControl() override;

    void loadFromXml(const std::string& filePath, const TiXmlElement* element) override;
    // Builds the buttons and dots again and centres itself in its parent.
    void willAppear() override;
    void update(double dtMs) override;
    void buttonClicked(KButton* button) override;
    // The control keeps its own buttons: a screen that takes every button of its tree does not
    // take these.
    void setButtonDelegate(KButtonDelegate* /*delegate*/, bool /*recursive*/) override {}

    GalleryWidget* getGallery() const { return m_gallery; }
    int getShownIndex() const { return m_shownIndex; }
    const std::vector<Widget*>& getDots() const { return m_dots; }

    // The dot's child "on" shows when active, "off" otherwise.
    static void setDotActive(Widget* dot, bool active);

private:
    void createButtons();
    void buildDots();
    void updateDots();
    void clearControls();

    KButton* m_prev = nullptr;  // owned children, null until built
    KButton* m_next = nullptr;
    int m_shownIndex = -1;
    float m_offset = 0;
    std::string m_scrollPath;
    std::string m_dotFile;
    std::string m_prevFile;
    std::string m_nextFile;
    std::vector<Widget*> m_dots;      // owned children
    GalleryWidget* m_gallery = nullptr;  // not owned; found at each appearance
};
