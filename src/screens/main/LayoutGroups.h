#pragma once
// The main game screen of the portrait form: the group list of the current game, one or two open
// groups as columns of element icons, and the two ways to combine elements (drop one on another,
// or tap one and then another). Its moving content is kept outside the widget tree: the group
// pictures and both columns are owned, updated and hit-tested by the screen and drawn by its
// GroupsDrawer child. A panel state machine arranges them:
//   0 closed, 1 group list, 2 left group open, 3 right group open, 4 both open,
// every change animated for 200 ms between a starting and a final picture of all owned widgets.
// Made by the class factory as "LayoutGroups" where the layout index says "portrait".
// Main thread only (the set-up queue may be filled from any thread).

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "screens/main/GhostPurchases.h"
#include "core/DialogDelegate.h"
#include "core/Event.h"
#include "core/SetupQueue.h"
#include "screens/main/GroupPanel.h"
#include "screens/main/ReactionRequest.h"
#include "ui/HintDialogDelegate.h"
#include "ui/Layout.h"

class Game;
class GroupsDrawer;

class LayoutGroups : public Layout,
                     public SetupQueue<LayoutGroups>,
                     public HintDialogDelegate,
                     public DialogDelegate,
                     public EventListener,
                     public ReactionRequest {
public:
    using PictureMap = std::map<std::string, std::unique_ptr<GroupImage>>;

    static constexpr double kTransitionMs = 200.0;
    static constexpr double kShakeMs = 500.0;
    static constexpr const char* kDrawerName = "groupsdrawer";

    struct Shake {
        float offset = 0;
        float phase = 0;                // radians
        std::uint32_t tint = 0xFFFFFFFFu;  // the icon's colour while it shakes (failedPairTint)
    };
    using ShakeKey = std::pair<const GroupPanel*, const Widget*>;

    // A ghost element waiting for the player's answer, under its box's dialog id.
    using GhostPurchase = GhostPurchases::Purchase;

    LayoutGroups();
    ~LayoutGroups() override;

    // --- Widget and Layout -------------------------------------------------------------------------
    // The layout, then the overlays the layout lacks (glow tutorials, commodity presenter, sale pop-up).
    void loadFromXml(const std::string& filePath, const TiXmlElement* element) override;
    void willAppear() override;
    void didDisappear() override;
    void update(double dtMs) override;
    bool mousePressed(const ofPoint& point) override;
    void mouseDragged(const ofPoint& point) override;
    bool mouseReleased(const ofPoint& point) override;
    void mouseCancelled(const ofPoint& point) override;
    void releaseResources() override;
    void onBackPressed() override;
    bool handleCommand(const std::string& name, const std::vector<std::string>& params) override;
    void hintDialogDidClose(int level) override;
    void dialogDidShow(Dialog* dialog, int dialogId) override;
    void dialogDidClose(Dialog* dialog, int dialogId) override;
    bool onEvent(Event* event) override;

    // --- Groups and transitions -----------------------------------------------------------------
    virtual void openGroup(const std::string& group, bool leftHalf);
    // The current game's opened visible groups; false without a game.
    virtual bool updateGroups(std::set<std::string>& groups);
    virtual int refreshGroups();
    virtual void transition0To1();
    virtual void transition1To2(const std::string& group);
    virtual void transition1To3(const std::string& group);
    virtual void transition2To4(const std::string& group);
    virtual void transition3To4(const std::string& group);
    virtual void transition4To2();
    virtual void transition4To3();
    virtual void transition2To1();
    virtual void transition3To1();
    virtual void transition4To1();
    virtual void transition1To0();
    void closeLeftGroup();
    void closeRightGroup();
    // One step toward showing both requested groups.
    void openPendingGroups();
    void showInitialGroups();
    void reset();

    // --- Elements ---------------------------------------------------------------------------------
    // The reaction request of the entries of two panels; nothing when a panel is null.
    void react(GroupPanel* panelA, int indexA, GroupPanel* panelB, int indexB);
    void clickElement(GroupPanel* panel, int index);
    using Widget::select;
    void select(GroupPanel* panel, int index);
    void deselect();
    void showGhostPurchase(const std::string& element);
    // Price of the next ghost element: "price_ghost_elem" times the factor of the purchases so far.
    static std::int64_t ghostPrice(std::int64_t basePrice, int purchasesSoFar);

    // --- Hints ------------------------------------------------------------------------------------
    void toggleHintDialog();
    void takeHintDialogOff();
    bool applyHint(int level);

    // --- Drawing (the drawer's) -------------------------------------------------------------------
    void drawContent();
    void installGroupsDrawer();

    // --- Tutorial ---------------------------------------------------------------------------------
    GroupImage* findNamedEntry(const std::string& group, bool enabled);
    bool isSelectedElement(const std::string& name) const;

    // --- State, for the drawer and for tests ------------------------------------------------------
    int panelState() const { return m_panelState; }
    bool isTransitionRunning() const { return m_transitionEnd > 0; }
    double clock() const { return m_clock; }
    const ofRectangle& fieldRect() const { return m_fieldRect; }
    const PictureMap& groupPictures() const { return m_groupPictures; }
    GroupPanel& leftPanel() { return m_leftPanel; }
    GroupPanel& rightPanel() { return m_rightPanel; }
    const GroupPanel* selectedPanel() const { return m_selectedPanel; }
    int selectedIndex() const { return m_selectedIndex; }
    const GroupPanel* dragPanel() const { return m_dragPanel; }
    const GroupPanel* hoverPanel() const { return m_hoverPanel; }
    int hoverIndex() const { return m_hoverIndex; }
    ElementImage* dragCopy() const { return m_dragCopy.get(); }
    const std::map<ShakeKey, Shake>& shakeTable() const { return m_shakeTable; }
    Widget* hintDialog() const { return m_hintDialog.get(); }
    const std::map<int, GhostPurchase>& pendingPurchases() const { return m_ghosts.pending(); }
    const std::pair<std::string, std::string>& pendingGroups() const { return m_pendingGroups; }
    const std::string& reactionBackground() const { return m_reactionBackground; }
    const std::string& badgeImage() const { return m_badgeImage; }

protected:
    // ReactionRequest
    void wobbleFailedPair(const ReactionOperand& a, const ReactionOperand& b) override;
    EventParam reactionEventSender() override { return toEventParam(static_cast<Widget*>(this)); }
    DialogDelegate* commentBoxDelegate() override { return this; }
    WidgetHost* requestHost() override { return host(); }

private:
    struct Cells {
        int groupW = 0, groupH = 0;
        int elementW = 0, elementH = 0;
    };
    Cells cellsFor(float scale) const;
    Game* currentGame() const;
    // No longer the ad-hint listener's receiver, when it was.
    void leaveAdHints();
    std::vector<std::string> groupNames();

    // Builders (each empties what it fills first).
    void buildGroupGrid(PictureMap& map, GroupPanel* panelA, GroupPanel* panelB);
    void buildNarrowGrid(PictureMap& map, int side);
    void buildEntryGrid(PictureMap& map, GroupPanel* panelA, GroupPanel* panelB);
    void fillPanel(GroupPanel& panel, bool left, float alpha, float scale);
    void hidePanel(GroupPanel& panel, bool left);
    void spreadGroups(PictureMap& map, const std::string& group, GroupPanel& panel, int side);
    void placePicture(PictureMap& map, const std::string& group, const ofRectangle& rect);

    // Copies: the starting picture, the shown one.
    static std::unique_ptr<GroupImage> copyPicture(const GroupImage& source);
    static void copyPictures(PictureMap& target, const PictureMap& source);
    static void copyPanel(GroupPanel& target, const GroupPanel& source);
    void beginTransition();
    void showFromPicture();
    void endTransition();
    void interpolate();
    void runPendingRequests();
    void updateButtonVisibility();
    void clearSelectionIn(const GroupPanel& panel);
    void setPanelGroup(GroupPanel& panel, const std::string& group);

    // Input
    std::string groupAt(const ofPoint& point, bool* leftHalf) const;
    std::pair<GroupPanel*, int> elementAt(const ofPoint& point);
    bool headerAt(const GroupPanel& panel, const ofPoint& point) const;
    bool hintDialogAt(const ofPoint& point) const;
    bool startDrag(const ofPoint& point);
    bool isOpen(const std::string& element);

    // Frame steps
    void updateBadge();
    void updateSelectionWobble();
    void updateShake(double dtMs);
    void readInitialRects();
    void readSelectRequest();
    void placeHintDialog();
    void drawPanel(GroupPanel& panel);

    ofRectangle m_fieldRect{0, 0, 0, 0};
    double m_transitionStart = 0, m_transitionEnd = 0, m_clock = 0;
    int m_panelState = 0;
    PictureMap m_groupPictures;
    GroupPanel m_leftPanel, m_rightPanel;
    int m_fromState = 0, m_toState = 0;
    PictureMap m_fromPictures, m_toPictures;
    GroupPanel m_fromLeft, m_toLeft, m_fromRight, m_toRight;
    GroupPanel* m_dragPanel = nullptr;  // one of the two shown panels, or null
    int m_dragIndex = -1;
    std::unique_ptr<ElementImage> m_dragCopy;
    ofPoint m_grabOffset{0, 0, 0};
    GroupPanel* m_hoverPanel = nullptr;
    int m_hoverIndex = -1;
    GroupPanel* m_selectedPanel = nullptr;
    std::string m_selectedName;
    int m_selectedIndex = -1;
    std::map<ShakeKey, Shake> m_shakeTable;
    double m_shakeClock = 0;
    std::vector<std::pair<std::string, ofRectangle>> m_initialRects;
    std::unique_ptr<Widget> m_hintDialog;  // the progression layer's dialog, made by name
    std::pair<std::string, std::string> m_pendingGroups;
    std::pair<std::string, std::string> m_pendingReaction;
    std::string m_pendingClick;
    std::string m_backgroundName;
    std::string m_reactionBackground;
    int m_lastOpenedSide = 0;
    std::string m_badgeImage;
    GhostPurchases m_ghosts;
    std::pair<GroupPanel*, GroupPanel*> m_reactingPanels{nullptr, nullptr};  // during a request only
};

// What the groups screens' loader adds to a layout that lacks them: the glow tutorials (for this
// title's own short game id), the commodity presenter and the sale pop-up, each made by its class
// name at z 0; a class no feature has registered is skipped.
void installGroupScreenOverlays(Widget& layout);
// The scene start of a groups screen: "e_show_scene" and "e_ui_show" after the planet transition
// (its message is taken), else "e_ui_init"; each with the screen and the document {"cmd":"play"}.
void announceSceneStart(Widget& screen);

// Registers "LayoutGroups", "GroupPortraitWidgetGroups" and "ConditionCheckerWidget".
void registerPortraitScreenClasses(Factory& registry);
