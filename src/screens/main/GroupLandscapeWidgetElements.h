#pragma once
// The elements page of a landscape side pane: the elements of one open group, found ones first and
// then by their names in the language's order, one icon per numbered slot of the layout file
// ("elements_placeholder" holding "0", "1", ...), unfound ones as the "empty" picture; the group's
// picture in "group_placeholder" (a click closes the group), its sketch in "group_sketch" and the
// "group_frame" decoration. Layout tag "GroupLandscapeWidgetElements". Main thread only.

#include <string>
#include <vector>

#include "anim/base/EffectorGroup.h"
#include "game/Game.h"
#include "ui/KButton.h"
#include "ui/Widget.h"

class BaseElementImage;
class BaseGroupLandscapeGameWidget;
class ElementImage;
class KImage;

// A group and the records shown for it (one per displayed copy).
struct GroupContent {
    std::string group;
    std::vector<Game::ElementInfo*> elements;  // not owned
    bool operator==(const GroupContent& other) const {
        return group == other.group && elements == other.elements;
    }
    bool operator!=(const GroupContent& other) const { return !(*this == other); }
};

// Found elements before unfound ones, each in the alphabetical order of their names in the current
// language (the names themselves without a language); names equal to the alphabet keep their order
// under a stable sort.
bool elementSortLess(const Game::ElementInfo* a, const Game::ElementInfo* b);

class BaseGroupLandscapeWidgetElements : public Widget, public KButtonDelegate {
public:
    BaseGroupLandscapeWidgetElements() = default;
    ~BaseGroupLandscapeWidgetElements() override;

    void willAppear() override;
    void didDisappear() override;
    void update(double dtMs) override;
    void buttonClicked(KButton* button) override;

    virtual void setGroup(const std::string& name);
    virtual const std::string& getGroupName() const { return m_requested.group; }
    virtual const std::vector<Game::ElementInfo*>& getElements() const { return m_requested.elements; }
    // "group_placeholder" in the pane's space; zero without one.
    virtual ofRectangle getPlaceholderRect();
    virtual void playOpenAnimation(const std::string& group, const double& durationMs);
    virtual void playCloseAnimation(const std::string& group, const double& durationMs);
    virtual void playSpotlightAnimation(const std::string& element, const double& durationMs, const double& delayMs);
    virtual ElementImage* findOverlappedElement(Widget* dragged, float* share) = 0;
    // The icon of exactly that element, named by it and its index ("fire" never finds "fire20").
    virtual BaseElementImage* findElementIcon(const std::string& element);
    virtual bool isAnimating() const { return !m_effects.isFinished(); }
    virtual void deleteOwnedWidgets();
    virtual void updateSketch();
    virtual const GroupContent& getContent() const { return m_requested; }
    virtual void setShownContent(const GroupContent& content) { m_shown = content; }
    virtual void setGroupButton(Widget* button) { m_groupButton = button; }
    virtual Widget* getGroupButton() const { return m_groupButton; }
    virtual std::vector<Widget*> getOwnedWidgets() const { return m_owned; }
    virtual void addOwnedWidget(Widget* widget) { m_owned.push_back(widget); }

    void setDelegate(BaseGroupLandscapeGameWidget* delegate) { m_delegate = delegate; }
    BaseGroupLandscapeGameWidget* getDelegate() const { return m_delegate; }
    void setPaneIndex(int pane) { m_paneIndex = pane; }
    int getPaneIndex() const { return m_paneIndex; }
    EffectorGroup& effects() { return m_effects; }

    // Whether a widget name is the element's name followed by a decimal index.
    static bool isIconNameOf(const std::string& widgetName, const std::string& element);

protected:
    void refreshElements();
    KImage* findSketch();

    BaseGroupLandscapeGameWidget* m_delegate = nullptr;  // not owned
    GroupContent m_requested;
    GroupContent m_shown;
    Widget* m_groupButton = nullptr;  // owned, though a child of "group_placeholder"
    std::string m_sketchPath;
    KImage* m_sketch = nullptr;    // not owned
    std::vector<Widget*> m_owned;  // owned, each a child of its slot
    EffectorGroup m_effects;
    int m_paneIndex = -1;
};

class GroupLandscapeWidgetElements : public BaseGroupLandscapeWidgetElements {
public:
    GroupLandscapeWidgetElements() = default;
    ~GroupLandscapeWidgetElements() override = default;

    void arrangeChildren() override;
    // The visible element icon the dragged widget covers most (by area), with the covered share.
    ElementImage* findOverlappedElement(Widget* dragged, float* share) override;
};
