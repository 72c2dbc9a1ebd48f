/*
 * Draws the groups screen's own content from inside the widget tree, and runs the screen's hint
 * dialog. GroupsDrawer is a thin child that calls back into LayoutGroups::drawContent, which
 * paints the panels, group pictures and dragged icon, none of which the drawer holds. The hint
 * part makes and places the dialog on demand; when it closes, hintDialogDidClose checks the stock,
 * applyHint carries the hint out, and only a success reaches useHint.
 */
#include "screens/main/GroupsDrawer.h"

#include <algorithm>

#include "GameFlow/GameFlow.h"
#include "core/Factory.h"
#include "core/MessageBoard.h"
#include "game/Game.h"
#include "core/IAppInterface.h"
#include "kit/ofGraphics.h"
#include "platform/host/CrtRand.h"
#include "render/ScreenScaler.h"
#include "screens/main/LayoutGroups.h"
#include "screens/main/PortraitGeometry.h"
#include "ui/Dialog.h"
#include "ui/WidgetHost.h"
#include "ui/WidgetTransform.h"

GroupsDrawer::GroupsDrawer(LayoutGroups* screen) : Widget(LayoutGroups::kDrawerName), m_screen(screen) {}

void GroupsDrawer::clipLike(std::int32_t mode, const ofRectangle& rect) {
    m_clipMode = mode;
    m_clipRect = rect;
}

void GroupsDrawer::drawSelf() {
    if (m_screen) m_screen->drawContent();
}

// --- The screen's side of the drawer --------------------------------------------------------------

void LayoutGroups::installGroupsDrawer() {
    // The name search covers the whole tree, so repeated calls do not add a second drawer.
    if (findChild(kDrawerName, true)) return;
    Widget* parent = findChild("game", true);
    if (!parent) parent = this;
    auto drawer = std::make_unique<GroupsDrawer>(this);
    GroupsDrawer* placed = drawer.get();
    // The drawer has to be attached before its global transform is read below, since that
    // transform depends on its parents. The raw pointer stays valid because the parent now owns
    // the drawer.
    if (!parent->addOwnedChild(std::move(drawer), 100, true)) return;
    Widget* field = findChild("field", false);
    if (!field) return;
    // The drawer clips like the field, in its own coordinates.
    const std::int32_t mode = field->getClipMode();
    const ofRectangle local = mode == kClipRect ? field->getClipRect() : field->getBounds();
    const ofRectangle global = affineTransformRect(local, field->getGlobalTransform());
    // The field's area goes to global space and back through the drawer's inverse. Without
    // scaling, a field at global x 100 and a drawer at global x 20 give a clip starting at x 80.
    const ofRectangle mine = affineTransformRect(global, affineInverse(placed->getGlobalTransform()));
    placed->clipLike(mode, mine);
    if (mode == kClipBounds) placed->setRect(mine);
}

// Later items cover earlier ones, so the dragged copy comes last and stays above both panels and
// the group pictures.
void LayoutGroups::drawContent() {
    drawPanel(m_leftPanel);
    drawPanel(m_rightPanel);
    for (auto& entry : m_groupPictures) entry.second->draw();
    if (m_dragPanel && m_dragCopy) m_dragCopy->draw();
}

// Drag, hover and shake looks are put on the icon for this one draw and then taken off. Without
// the restoring calls, a hovered icon would stay enlarged and a shaking one would drift by its
// offset every frame.
void LayoutGroups::drawPanel(GroupPanel& panel) {
    if (!panel.showsGroup()) return;
    panel.header().draw();
    for (int i = 0; i < panel.size(); ++i) {
        ElementImage* widget = panel.elementAt(i);
        if (!widget) continue;
        const float alpha = widget->getAlpha();
        const float scale = widget->getTransform().scale().x;
        const ofPoint position = widget->getPosition();
        const std::uint32_t color = widget->getColor();
        ofPushMatrix();
        // At most one look applies, in this order: the dragged icon fades by its overlap with the
        // copy, the hovered one grows, and only then is a shake looked up.
        if (&panel == m_dragPanel && i == m_dragIndex && m_dragCopy) {
            widget->setAlpha(portrait::dragFadeAlpha(widget->getRect(), m_dragCopy->getRect(), alpha));
        } else if (&panel == m_hoverPanel && i == m_hoverIndex) {
            widget->setScale(1.2f);
        } else {
            auto shake = m_shakeTable.find({&panel, widget});
            if (shake != m_shakeTable.end()) {
                widget->setPosition(position.x + shake->second.offset, position.y);
                // The tint supplies the colour bits and the icon its top byte: tint 0xFFFF0000
                // over colour 0x80FFFFFF gives 0x80FF0000.
                widget->setColor((shake->second.tint & 0x00FFFFFFu) | (color & 0xFF000000u));  // its own opacity
            }
        }
        widget->draw();
        widget->setColor(color);
        widget->setAlpha(alpha);
        widget->setPosition(position.x, position.y);
        widget->setScale(scale);
        ofPopMatrix();
    }
}

// --- The hint dialog ----------------------------------------------------------------------------------

void LayoutGroups::toggleHintDialog() {
    if (!m_hintDialog) {
        // Made for this screen and shown before it is attached: it loads and sounds through this
        // screen's host.
        HostLoan loan(host());
        m_hintDialog = Factory::create<Widget>("HintDialog");
        // A failed creation leaves m_hintDialog null, so the next toggle tries again. A dialog
        // that was made is kept and reused.
        if (!m_hintDialog) return;
        if (auto* control = dynamic_cast<HintDialogControl*>(m_hintDialog.get())) {
            control->setHintLayout("");
            control->setHintDialogDelegate(this);
            if (AdHintReceiverSlot* slot = control->adHintReceivers()) slot->setPendingReceiver(this);
        }
    }
    // Having a parent is what marks the dialog as open, so a toggle on an attached dialog closes
    // it.
    if (m_hintDialog->getParent()) {
        takeHintDialogOff();
        return;
    }
    m_hintDialog->willAppear();
    m_hintDialog->fitSizeToChildren(false);
    // Placing looks up the dialog's children and measures its background, so it follows willAppear
    // and the size fit.
    placeHintDialog();
    addChild(m_hintDialog.get(), 105, true);
}

void LayoutGroups::takeHintDialogOff() {
    if (!m_hintDialog) return;
    m_hintDialog->detachFromParent();
    m_hintDialog->willDisappear();
    m_hintDialog->didDisappear();
}

// The shift d would bring the dialog's "anchor" to the middle of the top edge of "hints", with
// both points in this screen's space. If either widget is missing, the dialog keeps its position.
void LayoutGroups::placeHintDialog() {
    Widget* anchor = m_hintDialog->findChild("anchor", false);
    Widget* target = findChild("hints", true);
    if (!anchor || !target) return;
    Widget* tail = m_hintDialog->findChild("bkg_tail", true);
    Widget* background = m_hintDialog->findChild("bkg", true);
    const ofPoint t = convertPointTo(ofPoint(target->getBounds().width * 0.5f, 0, 0), target, this);
    const ofRectangle a = anchor->getRect();
    ofPoint d(t.x - a.x, t.y - a.y, 0);
    const ofPoint o = tail ? convertPointTo(ofPoint(0, 0, 0), tail, this) : ofPoint(0, 0, 0);
    const float designWidth = static_cast<float>(ScreenScaler::instance().designWidth);
    const float backgroundWidth = background ? background->getBounds().width : 0.0f;
    if (d.x < -10) {
        // The tail is set before d.x is limited, because a.x + d.x must still equal t.x. With the
        // anchor at 150 and the target at 120, d.x is -30: the tail goes to x 120, then d.x
        // becomes -10.
        if (tail) tail->setPosition(a.x + d.x, o.y);
        d.x = -10;
    } else if (backgroundWidth + d.x + 10 > designWidth) {
        if (tail) tail->setPosition(a.x + d.x, o.y);
        d.x = designWidth - backgroundWidth + 10;
    }
    m_hintDialog->setPosition(d.x, d.y);
}

void LayoutGroups::hintDialogDidClose(int level) {
    GameFlow* flow = widgetGameFlow();
    if (!flow) return;
    // With none of this hint left, the player is taken to the shop and no hint is picked.
    if (flow->refreshHintCommodity(level) == 0) {
        if (IAppInterface* ui = IAppInterface::instance()) ui->switchLayout("Shop", "");
        return;
    }
    if (applyHint(level)) flow->useHint(level);
}

bool LayoutGroups::applyHint(int level) {
    GameFlow* flow = widgetGameFlow();
    Game* game = currentGame();
    if (!flow || !game) return false;
    const LogicReactionInfo hint = flow->pickHintReaction();
    IAppInterface* ui = IAppInterface::instance();
    // Returning here also protects the code below, which takes sources[0] and divides by the
    // number of results. The false result keeps the caller from using up a hint on a dead end.
    if (hint.source.empty() || hint.result.empty()) {
        const std::string text = game->getGameType() == "puzzle" ? "HINT_PUZZLE_DEADEND" : "HINT_NO_ELEMENTS_CANT_DO";
        if (ui) ui->showMessageBox(nullptr, 0, text, "DISMISS", "");
        return false;
    }
    const std::vector<std::string>& sources = hint.source.names();
    const std::string s1 = sources[0];
    // A reaction with a single source name uses it for both sides, so s2 equals s1 and both
    // pending groups are the same.
    const std::string s2 = sources.size() > 1 ? sources[1] : sources[0];
    const auto groupOf = [&](const std::string& name) {
        const Game::ElementInfo* element = game->findElement(name);
        return element ? element->group : std::string();
    };
    const EventParam sender = toEventParam(static_cast<Widget*>(this));
    switch (level) {
        case 1: {
            const std::vector<std::string>& results = hint.result.names();
            std::string shown;
            // The first result the player has not opened yet is preferred; a random one is shown
            // only when all of them are open.
            for (const std::string& name : results)
                if (!game->isElementOpen(name)) {
                    shown = name;
                    break;
                }
            if (shown.empty()) shown = results[static_cast<std::size_t>(host::crtRand()) % results.size()];
            if (MessageBoard* messages = widgetBoard()) messages->addMessage("HINT_ELEMENT", shown);
            if (ui) ui->switchLayout("Hint1", "");
            sendNamedEvent(widgetEvents(), "use_hint_1", sender, 0);
            return true;
        }
        case 2:
            // Level 2 gives away only the two groups. An element the game does not know
            // contributes an empty group name.
            m_pendingGroups = {groupOf(s1), groupOf(s2)};
            openPendingGroups();
            sendNamedEvent(widgetEvents(), "use_hint_2", sender, 0);
            return true;
        case 3:
            // Level 3 names the two elements as well as their groups, and records them before the
            // groups start to open.
            m_pendingReaction = {s1, s2};
            m_pendingGroups = {groupOf(s1), groupOf(s2)};
            openPendingGroups();
            // The transition just begun ends on the next frame.
            m_transitionEnd = 1;
            sendNamedEvent(widgetEvents(), "use_hint_3", sender, 0);
            return true;
        default:
            // An unknown level counts as not applied, so no hint is used.
            return false;
    }
}
