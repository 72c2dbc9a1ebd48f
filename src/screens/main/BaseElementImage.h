#pragma once
// What every element icon is: the element it shows (a record of the game, or a name only), the
// owner that hears its input, and the fonts its caption may use. ElementImage draws it.
//
// Input: a press inside the bounds is reported to the delegate and taken; drags and releases are
// reported wherever the pointer is; after a release, while a delegate is still set,
// "e_user_interaction" is sent. Without a delegate nothing is taken. Main thread only.

#include <string>

#include "game/Game.h"
#include "ui/Flip.h"
#include "ui/Widget.h"

class ElementImageDelegate;
class ElementImagesManager2;
class ScalingFont;

class BaseElementImage : public Widget, public Flip {
public:
    // Named by widgetName, else by elementName, else "empty".
    BaseElementImage(const std::string& elementName, const std::string& widgetName);
    // Unnamed; the element name is the record's (empty for null).
    explicit BaseElementImage(Game::ElementInfo* element);
    BaseElementImage(Game::ElementInfo* element, const std::string& widgetName);
    ~BaseElementImage() override = default;

    // The record (not owned; may be null); the name follows it; the picture is rebuilt.
    virtual void setElement(Game::ElementInfo* element);
    // Drops the record and shows the element by name; the picture is rebuilt.
    virtual void setElementName(const std::string& name);
    virtual Game::ElementInfo* getElement() const { return m_element; }
    virtual std::string getElementName() const { return m_elementName; }
    // The name without rebuilding the picture.
    virtual void storeElementName(const std::string& name) { m_elementName = name; }
    // Not owned; null for none.
    virtual void setDelegate(ElementImageDelegate* delegate) { m_delegate = delegate; }
    ElementImageDelegate* getDelegate() const { return m_delegate; }
    virtual void setExtraLayerShown(bool shown) { m_extraLayerShown = shown; }
    virtual bool isExtraLayerShown() const { return m_extraLayerShown; }
    // Null until the caption is first laid out, and again after the icon was hidden.
    virtual ScalingFont* getNameFont() const { return m_nameFont; }
    virtual ScalingFont* getSmallNameFont() const { return m_smallNameFont; }
    virtual ScalingFont* getSmallestNameFont() const { return m_smallestNameFont; }
    // Here only the record's name is taken again; ElementImage composes the picture.
    virtual void updateImage();
    // The application's manager (installed); null without one.
    virtual ElementImagesManager2* getElementImagesManager() const;

    void willAppear() override;
    void didDisappear() override;
    bool mousePressed(const ofPoint& point) override;
    void mouseDragged(const ofPoint& point) override;
    bool mouseReleased(const ofPoint& point) override;
    bool touchesBegan(const TouchMap& touches) override;
    void touchesMoved(const TouchMap& touches) override;
    void touchesEnded(const TouchMap& touches) override;
    bool isSelectable() override { return isVisible(); }
    // A press and release at the centre, as if clicked.
    void select() override;

protected:
    // The caption's fonts: "element" alone, or else "small", "verysmall" and "veryverysmall".
    void loadNameFonts();

    Game::ElementInfo* m_element = nullptr;  // not owned
    ScalingFont* m_nameFont = nullptr;       // not owned: the font manager's
    ScalingFont* m_smallNameFont = nullptr;
    ScalingFont* m_smallestNameFont = nullptr;
    std::string m_elementName;
    ElementImageDelegate* m_delegate = nullptr;  // not owned
    bool m_extraLayerShown = false;
};
