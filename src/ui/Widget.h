#pragma once
// The base of every element on screen: layouts, dialogs, images, buttons and the game's screens.
// A widget owns an ordered list of children, reads its settings and children from one element of
// a layout XML file (children made by tag name through the class factory), places anchored
// children, draws itself and its subtree inside its transform, colour and clip, and routes
// pointer and key input down the tree. Main thread only.
//
// Ownership: a parent deletes a child it removes when the child is `owned` (every child made from
// XML, and children handed over with addOwnedChild) or marked for deletion; other children are
// only detached. A widget removed while any tree is being walked (update, drawing, input,
// appearing) is detached and told (willDisappear, didDisappear) at once, but deleted only when
// that walk is over, so no walk ever reaches a deleted widget.

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Factory.h"
#include "core/IUpdatable.h"
#include "core/StringStringProperty.h"
#include "kit/ofTypes.h"
#include "ui/IColor.h"
#include "ui/Selector.h"
#include "ui/WidgetTransform.h"

class CommandRegistry;
class Config;
class Device;
class EventManager;
class GameFlow;
class KButtonDelegate;
class MessageBoard;
struct Services;
class TiXmlDocument;
class TiXmlElement;
class WidgetHost;

class Widget : public im::FactoryObject, public IUpdatable, public IColor, public StringStringProperty, public Selector {
public:
    using TouchMap = std::map<int, ofPoint>;
    using PreloadQueue = std::deque<Widget*>;

    static constexpr int kDefaultZ = 100;
    // The anchor of a widget that arrangement leaves where it is.
    static constexpr std::uint32_t kNoAnchor = 0x200;
    // Layout files opened inside one another ("xml" attributes) deeper than this are refused.
    static constexpr int kMaxLayoutNesting = 32;

    // Clip modes, from "clip" and "clip_rect".
    enum ClipMode : std::int32_t {
        kClipInherit = 0,  // the enclosing clip applies
        kClipOff = 1,      // no clipping, even inside a clipping ancestor
        kClipBounds = 2,   // the widget's own bounds
        kClipRect = 3,     // clipRect, in local units
        kClipScreen = 4,   // the whole design area
    };

    Widget();
    explicit Widget(const std::string& name);
    // Leaves its parent (without being deleted by it), then removes every child.
    ~Widget() override;
    Widget(const Widget&) = delete;
    Widget& operator=(const Widget&) = delete;

    // --- The tree ------------------------------------------------------------------------------
    // Appends a child that has no parent (one that has a parent, and the top of this widget's own
    // tree, are left alone), then sorts the list stably by z when sort is set, also for a null child.
    virtual void addChild(Widget* child, int z, bool sort);
    // Nothing unless child is a child of this widget. Detaches it (and drops the capture it
    // holds); an owned or marked child is then told willDisappear and didDisappear and deleted.
    virtual void removeChild(Widget* child);
    // Hands the child over (owned) and adds it; returns it, or null when it could not be added
    // (it is deleted then).
    Widget* addOwnedChild(std::unique_ptr<Widget> child, int z = kDefaultZ, bool sort = true);
    void detachFromParent();
    void removeAllChildren();
    // Removes the children marked for deletion.
    virtual void removeMarkedChildren();
    virtual const std::vector<Widget*>& getChildren() const { return m_children; }
    virtual std::vector<Widget*>& getChildren() { return m_children; }
    // The first direct child of that name (case matters); with recursive, then each child's
    // own recursive answer in list order.
    virtual Widget* findChild(const std::string& name, bool recursive);
    Widget* getParent() const { return m_parent; }
    // Whether widget is this one or one of its ancestors.
    bool isInside(const Widget* widget) const;
    // The names from the top of the tree down to this widget, each followed by ".".
    std::string getPathName() const;
    virtual void setName(const std::string& name) { m_name = name; }
    const std::string& getName() const { return m_name; }
    int getZ() const { return m_z; }
    bool isOwned() const { return m_owned; }
    void setOwned(bool owned) { m_owned = owned; }
    // Removed and deleted by the parent at its next update.
    void markForDelete() { m_deleteMark = true; }
    bool isMarkedForDelete() const { return m_deleteMark; }

    // --- The host ------------------------------------------------------------------------------
    // Whoever builds a tree (the layout manager on each layout, the application on its root) sets
    // the host on its top; a widget answers the host set on it or on its nearest ancestor.
    // Failing that it answers the host it borrowed, its own or its nearest ancestor's: a widget
    // made for a tree borrows that tree's host from its constructor on, so it loads, sounds and
    // subscribes through it while it is shown or filled before it is attached, and a widget that
    // leaves a tree keeps its host for its last hooks and its destructor. Null when there is none
    // (the defaults of ui/WidgetHost.h apply).
    void setHost(WidgetHost* host) { m_host = host; }
    WidgetHost* host() const;
    // Every widget constructed while a loan lasts borrows its host (null: none). Loans nest; main
    // thread only.
    class HostLoan {
    public:
        explicit HostLoan(WidgetHost* host);
        ~HostLoan();
        HostLoan(const HostLoan&) = delete;
        HostLoan& operator=(const HostLoan&) = delete;

    private:
        WidgetHost* m_previous;
    };
    // A widget this one makes for its tree (to show, fill or place before it is attached): it
    // borrows this tree's host, also in its constructor.
    template <class T, class... Args>
    std::unique_ptr<T> makeForTree(Args&&... args) const {
        HostLoan loan(host());
        return std::make_unique<T>(std::forward<Args>(args)...);
    }
    // For a widget made elsewhere that is shown for a tree before it joins it; null forgets.
    void borrowHost(WidgetHost* host) { m_borrowedHost = host; }
    // What the tree's host answers, or the defaults (ui/WidgetHost.h).
    std::string widgetLayoutPath(const std::string& fileName) const;
    ofPoint widgetMousePosition() const;
    const Services* widgetServices() const;
    CommandRegistry& widgetCommands() const;
    EventManager& widgetEvents() const;
    MessageBoard* widgetBoard() const;
    Config* widgetSettings() const;
    Device* widgetDevice() const;
    std::int64_t widgetClock() const;
    GameFlow* widgetGameFlow() const;

    // --- Loading -------------------------------------------------------------------------------
    // Reads the attributes, properties and children of element; filePath is the file it comes
    // from, against which "xml" names resolve. Nothing at all for a null element.
    virtual void loadFromXml(const std::string& filePath, const TiXmlElement* element);
    // Loads a layout file (a name in the layout folder) into this widget on top of what it has.
    void loadFromFile(const std::string& filePath);
    // Defers loading the file to the next willAppear or preload; false when it is already the file.
    bool setLayoutFile(const std::string& filePath);
    void loadPendingLayoutFile();
    const std::string& getLayoutFile() const { return m_layoutFile; }
    bool isLayoutPending() const { return m_layoutPending; }
    bool isLayoutLoaded() const { return m_layoutLoaded; }
    // One preloading step: the pending file, the resources, then the children are queued (last
    // child first, so the back of the queue is the first child).
    virtual void preload(PreloadQueue& queue, bool async);
    virtual void loadResources(bool /*async*/) {}
    virtual void releaseResources() {}
    bool areResourcesLoaded() const { return !m_resourcesNotLoaded; }
    const std::vector<std::string>& getPreloadList() const { return m_preloadList; }
    virtual bool isIntermediate() { return m_intermediate; }
    virtual bool isReplaceable() { return m_replaceable; }

    // The parsed layout document of a resolved path, read and parsed once (also when it failed);
    // true when it parsed or was already cached.
    static bool getCachedDocument(const std::string& resolvedPath, TiXmlDocument*& document);
    // Forgets every parsed document (at once, or when the layout being loaded is done).
    static void clearXmlCache();
    static std::size_t cachedDocumentCount();

    // --- Appearing -----------------------------------------------------------------------------
    virtual void willAppear();
    virtual void didAppear();
    virtual void willDisappear();
    virtual void didDisappear();
    void update(double dtMs) override;
    // True when "show_if" is empty or holds.
    virtual bool evaluateShowIf();
    const std::string& getShowIf() const { return m_showIf; }
    // The value of the key on the widget or on its nearest ancestor that has it; "" when none does.
    static std::string findPropertyUpwards(const Widget* widget, const std::string& key);
    // Sets the delegate of the buttons among the children (deeper with recursive).
    virtual void setButtonDelegate(KButtonDelegate* delegate, bool recursive);

    // --- Geometry ------------------------------------------------------------------------------
    virtual void setPosition(const ofPoint& point);
    virtual void setPosition(float x, float y);
    virtual ofPoint getPosition() const { return ofPoint(m_frame.x, m_frame.y, 0); }
    virtual void setRect(const ofRectangle& rect);
    virtual ofRectangle getRect() const { return m_frame; }
    virtual ofRectangle getXmlRect() const { return m_xmlRect; }
    virtual ofPoint getXmlScale() const { return m_xmlScale; }
    // Only the size counts; neither moves the automatic pivot nor tells the parent.
    virtual void setSize(const ofRectangle& rect);
    virtual ofRectangle getBounds() const { return m_bounds; }
    virtual void setVisible(bool visible) { m_hidden = !visible; }
    virtual void setConditionVisible(bool visible) { m_conditionHidden = !visible; }
    virtual bool isVisible() const { return !m_hidden && !m_conditionHidden; }
    // Clamped to [0, 1], times 255, truncated into the alpha byte.
    virtual void setAlpha(float alpha);
    virtual float getAlpha() const { return static_cast<float>(m_color >> 24) / 255.0f; }
    // Covers the children's frames (right and bottom edges, from 0); false without children or change.
    virtual bool fitSizeToChildren(bool visibleOnly);
    void fitSizeToChildrenUpwards();
    virtual void onChildResized() {}
    // Places the visible anchored children.
    virtual void arrangeChildren();
    void setNeedsArrange() { m_arrangeNeeded = true; }
    bool needsArrange() const { return m_arrangeNeeded; }
    void setScale(float scale);
    void setRotation(float degrees);
    void setPivot(const ofPoint& pivot) { m_transform.setPivot(pivot); }
    WidgetTransform& getTransform() { return m_transform; }
    const WidgetTransform& getTransform() const { return m_transform; }
    // Local space to the space of the top widget's parent.
    AffineMatrix2D getGlobalTransform() const;
    std::uint32_t getAnchor() const { return m_anchor; }
    void setAnchor(std::uint32_t anchor) { m_anchor = anchor; }
    bool isAlignHorizontal() const { return m_alignHorizontal; }
    void setAlignHorizontal(bool horizontal) { m_alignHorizontal = horizontal; }

    std::uint32_t getColor() const override { return m_color; }
    void setColor(std::uint32_t color) override { m_color = color; }
    bool isAdditiveBlending() const { return m_additiveBlending; }
    std::int32_t getClipMode() const { return m_clipMode; }
    const ofRectangle& getClipRect() const { return m_clipRect; }

    // The nearest widget that is a or an ancestor of a, walking up from b; null for separate trees.
    static Widget* findCommonAncestor(const Widget* a, const Widget* b);
    // A point in source's local space carried into target's, by frame positions only.
    static ofPoint convertPointTo(const ofPoint& point, const Widget* source, const Widget* target);
    static ofPoint convertPointFrom(const ofPoint& point, const Widget* target, const Widget* source);

    // --- Drawing -------------------------------------------------------------------------------
    virtual void drawSelf() {}
    virtual void draw();
    virtual void pushTransform();
    virtual void popTransform();
    void applyTransform();
    void beginClip();
    void loadClip(const TiXmlElement* element);

    // --- Input (points in the parent's space; true when taken) ---------------------------------
    virtual bool mousePressed(const ofPoint& point);
    virtual void mouseDragged(const ofPoint& point);
    virtual bool mouseReleased(const ofPoint& point);
    virtual bool mouseMoved(const ofPoint& point);
    // The hit test uses the application's last pointer position, not the scroll step.
    virtual bool mouseScrolled(const ofPoint& scroll);
    virtual void mouseCancelled(const ofPoint& point);
    virtual void cancelInteraction();
    virtual bool touchesBegan(const TouchMap& touches);
    virtual void touchesMoved(const TouchMap& touches);
    virtual void touchesEnded(const TouchMap& touches);
    virtual void touchesCancelled(const TouchMap& touches);
    virtual void inputHook(const void* /*argument*/) {}
    // To every child, visible or not.
    virtual void keyPressed(int key);
    virtual void keyReleased(int key);
    Widget* getCapturedChild() const { return m_capturedChild; }
    // The last release went to a captured child.
    bool wasReleasedToChild() const { return m_releasedToChild; }
    // Strictly inside the bounds: the border is outside.
    bool hitTestLocal(const ofPoint& local) const;
    // A point of the parent's space in local units.
    ofPoint toLocal(const ofPoint& point) const;

    bool isSelectable() override;
    bool isSelected() override { return false; }
    void select() override;

    // --- Walks ---------------------------------------------------------------------------------
    // A walk over a widget's children as they were when it began: a child removed or destroyed
    // meanwhile reads as null. While any walk lives, removed widgets are deleted only when the
    // last walk ends. Code that walks children and calls out to them uses one.
    class ChildWalk {
    public:
        explicit ChildWalk(const Widget& parent);
        ~ChildWalk();
        ChildWalk(const ChildWalk&) = delete;
        ChildWalk& operator=(const ChildWalk&) = delete;
        std::size_t size() const { return m_children.size(); }
        // Null when the entry left the parent or was destroyed since the walk began.
        Widget* at(std::size_t index) const;

    private:
        friend class Widget;
        const Widget* m_parent;
        std::vector<Widget*> m_children;
    };
    // Widgets removed during walks and not yet deleted.
    static std::size_t pendingDeletionCount();

protected:
    bool m_releasedToChild = false;
    bool m_arrangeNeeded = true;
    bool m_deleteMark = false;
    Widget* m_parent = nullptr;         // not owned; set by addChild
    WidgetHost* m_host = nullptr;       // not owned; set on the top of a tree
    WidgetHost* m_borrowedHost;         // not owned; the loan's at construction, then borrowHost's
    Widget* m_capturedChild = nullptr;  // not owned; one of m_children
    std::string m_name;
    ofRectangle m_frame;
    ofRectangle m_xmlRect;
    ofPoint m_xmlScale{0, 0, 0};
    ofRectangle m_bounds;
    std::vector<Widget*> m_children;  // drawing order; owned entries are those with m_owned
    std::vector<std::string> m_preloadList;
    bool m_hidden = false;
    bool m_conditionHidden = false;
    bool m_alignHorizontal = true;
    std::string m_layoutFile;
    bool m_layoutLoaded = false;
    bool m_layoutPending = false;
    bool m_resourcesNotLoaded = true;
    std::uint32_t m_color = 0xFFFFFFFF;
    bool m_intermediate = false;
    bool m_replaceable = false;
    WidgetTransform m_transform;
    bool m_owned = false;
    std::int32_t m_z = 0;
    bool m_additiveBlending = false;
    std::uint32_t m_anchor = 0;
    std::string m_showIf;
    ofRectangle m_clipRect;
    std::int32_t m_clipMode = kClipInherit;

    // A button keeps the delegate its parent's setButtonDelegate hands it; other widgets ignore it.
    virtual void takeButtonDelegate(KButtonDelegate* /*delegate*/) {}

private:
    void readAttributes(const std::string& filePath, const TiXmlElement* element);
    void loadChildren(const std::string& filePath, const TiXmlElement* element);
    void dispose(Widget* child);
};

// Walks the parts of a widget path from start: "root" the top of the tree, ".." the parent (the
// top stays), "*" makes the next part search all descendants, any other part the child of that
// name. Null for a null start, no parts, or a step that finds nothing.
Widget* findWidgetByPath(const std::vector<std::string>& parts, Widget* start);
// The same for a path written with "/".
Widget* findWidgetByPath(const std::string& path, Widget* start);
