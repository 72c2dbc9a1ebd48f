#pragma once
// The game logic of the landscape main screen ("game" in its layout): two side panes, "left" (0)
// and "right" (1), each a PaneController whose page "game" holds a groups grid and an elements
// page. The player opens a group on each side and drags an element of one onto an element of the
// other (or taps one, then the other); the pair goes to the reaction request. Pages change, groups
// open and close with their animations, and queued pane actions (hints, scripted steps) run one
// at a time once nothing animates. Main thread only.

#include <deque>
#include <map>
#include <string>
#include <utility>

#include "anim/base/EffectorGroup.h"
#include "core/DialogDelegate.h"
#include "core/Event.h"
#include "game/Game.h"
#include "screens/main/ElementImageDelegate.h"
#include "screens/main/GhostPurchases.h"
#include "screens/main/PaneControllerWidget.h"
#include "screens/main/ReactionRequest.h"
#include "ui/KButton.h"
#include "ui/Widget.h"

class BaseElementImage;
class BaseGroupLandscapeWidgetElements;
class ElementImage;
class GroupLandscapeWidgetGroups;

struct PaneAction {
    bool openLeft = false;
    bool openRight = false;
    std::string leftGroup;
    std::string rightGroup;
    bool react = false;
    std::string leftElement;
    std::string rightElement;
};

class BaseGroupLandscapeGameWidget : public Widget,
                                     public ElementImageDelegate,
                                     public DialogDelegate,
                                     public KButtonDelegate,
                                     public EventListener,
                                     public PaneControllerWidgetDelegate,
                                     public ReactionRequest {
public:
    using PaneWidgets = std::pair<GroupLandscapeWidgetGroups*, BaseGroupLandscapeWidgetElements*>;

    static constexpr double kGroupMs = 200.0;
    static constexpr double kSpotlightMs = 700.0;
    static constexpr float kCopyScale = 1.2999999523f;
    static constexpr float kDropThreshold = 0.30000001f;
    static constexpr float kTargetScale = 1.3f;
    // A pane action that cannot complete is dropped after this long, so a hint never locks the screen.
    static constexpr double kPaneActionTimeoutMs = 5000.0;

    BaseGroupLandscapeGameWidget();
    ~BaseGroupLandscapeGameWidget() override;

    void willAppear() override;
    void didDisappear() override;
    void cancelInteraction() override;
    void update(double dtMs) override;

    virtual void clearInteractionState();
    virtual bool allPanesShowGroups() = 0;
    virtual void showInBothPanes(const std::string& left, const std::string& right, bool instant) = 0;
    virtual bool stepToGroup(const int& pane, const std::string& group, bool instant) = 0;
    virtual void openGroup(GroupLandscapeWidgetGroups* groups, const std::string& group, bool instant);
    virtual void closeGroup(BaseGroupLandscapeWidgetElements* elements, const std::string& group, bool instant);
    virtual void showPanel(int pane, const std::string& page, const std::string& animation);
    virtual void offerGhostElement(Game::ElementInfo* element);
    virtual void selectElement(BaseElementImage* icon);
    virtual void selectElementByName(BaseGroupLandscapeWidgetElements* elements, const std::string& name);
    virtual BaseElementImage* getSelectedElement() const { return m_selected; }
    virtual void reactByNames(const std::string& left, const std::string& right);
    virtual void react(BaseElementImage* a, BaseElementImage* b);
    virtual void queueOpenGroups(bool openLeft, const std::string& left, bool openRight, const std::string& right);
    virtual void spotlightElement(int pane, const std::string& group, const std::string& element);
    virtual void showGroupNow(int pane, const std::string& group);
    virtual void queueCloseGroups();
    virtual void queueCloseGroup(int pane);
    virtual BaseElementImage* iconToSelect(BaseElementImage* icon) = 0;
    virtual void queueSelectElement(const std::string& name, int pane);
    virtual void queueSelectElementAlias(const std::string& name, int pane) { queueSelectElement(name, pane); }
    virtual void showElementPair(const std::string& e1, const std::string& g1, const std::string& e2,
                                 const std::string& g2) = 0;
    virtual PaneControllerWidget* getPaneController(int pane) const;
    virtual bool isAnimating();
    virtual void setupPane(int pane);
    virtual std::string paneName(int pane) const;
    virtual void attachSearchButton(int pane);
    virtual KButton* getSearchButton(int pane);
    virtual GroupLandscapeWidgetGroups* groupsForElements(BaseGroupLandscapeWidgetElements* elements) const;
    virtual BaseGroupLandscapeWidgetElements* elementsForGroups(GroupLandscapeWidgetGroups* groups) const;
    virtual bool runNextPaneAction();
    virtual void showPaneContent(int pane, const std::string& group, bool instant);
    virtual void cancelDrag();
    virtual void clearSelection();
    virtual void clearDropTarget();
    virtual void detachPanes();
    virtual PaneWidgets findPaneWidget(PaneControllerWidget* controller);
    virtual std::map<int, PaneControllerWidget*> getPaneControllers() const { return m_controllers; }
    virtual std::map<int, PaneWidgets> getPaneWidgets() const { return m_paneWidgets; }
    virtual void queuePaneAction(std::pair<bool, bool> open, std::pair<std::string, std::string> groups, bool react,
                                 std::pair<std::string, std::string> elements);
    virtual ElementImage* createElementIcon(Game::ElementInfo* element, const std::string& name) = 0;
    virtual void otherElementPressed(BaseElementImage* /*selected*/, BaseElementImage* /*pressed*/) = 0;

    // ElementImageDelegate: drag and drop, taps.
    void elementPressed(BaseElementImage* icon, const ofPoint& point) override;
    void elementDragged(BaseElementImage* icon, const ofPoint& point) override;
    void elementReleased(BaseElementImage* icon, const ofPoint& point) override;
    void buttonClicked(KButton* button) override;
    bool onEvent(Event* event) override;
    void paneWillChange(PaneControllerWidget* controller, const std::string& page) override;

    // "price_ghost_elem" times the factor of the unlocks made so far.
    static unsigned ghostPrice(unsigned basePrice, unsigned unlocks);
    // The ghost purchase boxes' answers; other boxes (the failure comment) need none.
    void dialogDidShow(Dialog* dialog, int dialogId) override { m_ghosts.dialogDidShow(dialog, dialogId); }
    void dialogDidClose(Dialog* dialog, int dialogId) override { m_ghosts.dialogDidClose(widgetGameFlow(), dialog, dialogId); }
    const std::map<int, GhostPurchases::Purchase>& pendingPurchases() const { return m_ghosts.pending(); }

    // For tests and the screen.
    BaseElementImage* getPressedIcon() const { return m_pressed; }
    ElementImage* getDragIcon() const { return m_dragIcon; }
    BaseElementImage* getDropTarget() const { return m_dropTarget; }
    int getSelectedPane() const { return m_selectedPane; }
    const std::deque<PaneAction>& paneActions() const { return m_actions; }
    EffectorGroup& effects() { return m_effects; }
    Widget& dragOverlay() { return m_overlay; }
    KButton& inputBlocker() { return m_blocker; }
    const std::string& getLastPage() const { return m_lastPage; }

protected:
    void sendGroupEvent(const std::string& group, int pane, const std::string& action);
    void startSelectionEffect(BaseElementImage* icon);
    int paneOfIcon(const Widget* icon) const;
    void removeInputBlocker();
    // The icon under the dragged one: the elements pages first (pane 0, then 1), then the search
    // lists of panes that show theirs; searchListsOnly skips the pages.
    BaseElementImage* findDropCandidate(float& share, bool searchListsOnly, int* pane);
    // The item of the page's search list ("search") that the widget covers most; null without one.
    virtual BaseElementImage* searchItemUnder(Widget* page, Widget* dragged, float* share);

    // ReactionRequest
    void wobbleFailedPair(const ReactionOperand& a, const ReactionOperand& b) override;
    EventParam reactionEventSender() override { return toEventParam(this); }
    DialogDelegate* commentBoxDelegate() override { return this; }
    WidgetHost* requestHost() override { return host(); }
    void afterLightRefused() override { removeInputBlocker(); }

    std::map<int, PaneControllerWidget*> m_controllers;  // not owned
    std::string m_lastPage = "game";
    std::map<int, PaneWidgets> m_paneWidgets;  // not owned
    BaseElementImage* m_pressed = nullptr;     // not owned
    std::string m_pendingElement;
    ElementImage* m_dragIcon = nullptr;  // owned
    ofPoint m_dragStart{0, 0, 0};
    ofPoint m_pressPoint{0, 0, 0};
    Widget m_overlay;
    KButton m_blocker;
    BaseElementImage* m_selected = nullptr;  // not owned
    int m_selectedPane = 0;
    EffectorGroup m_effects;
    BaseElementImage* m_dropTarget = nullptr;  // not owned
    std::deque<PaneAction> m_actions;
    double m_actionWaitMs = 0;
    GhostPurchases m_ghosts;  // the purchase boxes waiting for an answer
};

// The main game's landscape game widget ("GroupLandscapeGameWidget").
class GroupLandscapeGameWidget : public BaseGroupLandscapeGameWidget {
public:
    GroupLandscapeGameWidget() = default;
    ~GroupLandscapeGameWidget() override = default;

    bool allPanesShowGroups() override;
    void showInBothPanes(const std::string& left, const std::string& right, bool instant) override;
    bool stepToGroup(const int& pane, const std::string& group, bool instant) override;
    BaseElementImage* iconToSelect(BaseElementImage* icon) override { return icon; }
    void showElementPair(const std::string& e1, const std::string& g1, const std::string& e2,
                         const std::string& g2) override;
    ElementImage* createElementIcon(Game::ElementInfo* element, const std::string& name) override;
    void otherElementPressed(BaseElementImage* /*selected*/, BaseElementImage* /*pressed*/) override {}
};
