/*
 * Gives one screen its full-size frame, its music, its back-key answer and its modal dialogs on
 * top of the plain widget tree. attachDialog and detachDialog keep the list of open dialogs in
 * step with the child list, and the pointer handlers consult that list first: while it holds
 * anything, input goes to its last entry instead of the layout's own widgets. The destructor
 * empties the list before the base class tears down the children.
 */
#include "ui/Layout.h"

#include <algorithm>

#include "GameFlow/GameFlow.h"
#include "core/XmlUtils.h"
#include "game/Game.h"
#include "render/ScreenScaler.h"
#include "ui/Dialog.h"
#include "ui/WidgetHost.h"

Layout::Layout() { setFullScreenFrame(); }

Layout::~Layout() {
    // Dialogs are not owned: the ones still attached leave before the tree goes.
    std::vector<Dialog*> open = m_openDialogs;
    // Walks a copy, because detachDialog erases from m_openDialogs and would invalidate an
    // iteration over the member itself.
    for (Dialog* dialog : open) detachDialog(dialog, 0);
}

void Layout::setFullScreenFrame() {
    const ScreenScaler& scaler = ScreenScaler::instance();
    setRect(ofRectangle(0, 0, static_cast<float>(scaler.designWidth), static_cast<float>(scaler.designHeight)));
}

void Layout::setLayoutName(const std::string& name) {
    m_layoutName = name;
    setName(name);
}

void Layout::loadFromXml(const std::string& filePath, const TiXmlElement* element) {
    // The full-screen frame goes in first as a default, so a frame set by the base load replaces
    // it.
    setFullScreenFrame();
    Widget::loadFromXml(filePath, element);
    m_playList = xmlAttrString(element, "play_list", "");
    for (const char* type : {"quest", "puzzle"})
        if (const std::string list = xmlAttrString(element, std::string("play_list_") + type, ""); !list.empty())
            m_playListByGameType[type] = list;
}

void Layout::willAppear() {
    Widget::willAppear();
    const std::string list = playListNow();
    if (list.empty()) return;
    if (WidgetHost* host = this->host()) host->setPlayList(list);
}

// A list for the current game's type wins over the general one. With play_list="a" and
// play_list_quest="b", a running quest gives "b"; a puzzle, or no current game, gives "a".
std::string Layout::playListNow() const {
    if (!m_playListByGameType.empty()) {
        GameFlow* flow = widgetGameFlow();
        Game* game = flow ? flow->getCurrentGame() : nullptr;
        if (game) {
            auto it = m_playListByGameType.find(game->getGameType());
            if (it != m_playListByGameType.end()) return it->second;
        }
    }
    return m_playList;
}

void Layout::update(double dtMs) {
    m_dialogQueue.update(dtMs);
    Widget::update(dtMs);
}

void Layout::takeResumeTarget(std::string& out) {
    out = std::move(m_resumeTarget);
    // A moved-from string has an unspecified value, so the clear is what makes a second call hand
    // out "".
    m_resumeTarget.clear();
}

void Layout::pressButton(Widget* button) {
    if (button) button->select();
}

void Layout::onBackPressed() {
    Widget* button = findChild("back_main", true);
    if (!button) button = findChild("back", true);
    WidgetHost* host = this->host();
    if (!button) {
        if (host) host->confirmExit();
        return;
    }
    Widget* current = host ? host->getCurrentLayout() : nullptr;
    if (current && current->getName() == "MainMenu" && host) host->confirmExit();
    pressButton(button);
}

// Needs at least one open dialog, since back() on an empty vector is undefined; the callers check
// that first. If the parent is merely shifted by (100, 50), the point (130, 70) becomes (30, 20).
ofPoint Layout::toDialogSpace(const ofPoint& point) const {
    const Dialog* top = m_openDialogs.back();
    const Widget* parent = top->getParent();
    if (!parent) return point;
    return affineTransformPoint(point, affineInverse(parent->getGlobalTransform()));
}

bool Layout::mousePressed(const ofPoint& point) {
    if (m_openDialogs.empty()) return Widget::mousePressed(point);
    return m_openDialogs.back()->mousePressed(toDialogSpace(point));
}

void Layout::mouseDragged(const ofPoint& point) {
    if (m_openDialogs.empty()) return Widget::mouseDragged(point);
    m_openDialogs.back()->mouseDragged(toDialogSpace(point));
}

bool Layout::mouseReleased(const ofPoint& point) {
    if (m_openDialogs.empty()) return Widget::mouseReleased(point);
    const bool taken = m_openDialogs.back()->mouseReleased(toDialogSpace(point));
    m_releasedToChild = true;
    return taken;
}

bool Layout::mouseMoved(const ofPoint& point) {
    if (m_openDialogs.empty()) return Widget::mouseMoved(point);
    return m_openDialogs.back()->mouseMoved(toDialogSpace(point));
}

bool Layout::mouseScrolled(const ofPoint& scroll) {
    if (m_openDialogs.empty()) return Widget::mouseScrolled(scroll);
    return m_openDialogs.back()->mouseScrolled(scroll);
}

void Layout::attachDialog(Dialog* dialog, int /*dialogId*/) {
    if (!dialog || getParent()) return;
    addChild(dialog, kDialogZ, true);
    // The dialog is listed only once it really is a child here, so pointer input is never routed
    // to one that addChild did not take.
    if (dialog->getParent() == this) m_openDialogs.push_back(dialog);
}

void Layout::detachDialog(Dialog* dialog, int /*dialogId*/) {
    auto it = std::find(m_openDialogs.begin(), m_openDialogs.end(), dialog);
    if (!dialog || it == m_openDialogs.end()) return;
    if (Widget* parent = dialog->getParent()) {
        const bool owned = dialog->isOwned();
        // The owned flag is off while removeChild runs, so the tree treats the dialog as somebody
        // else's object; the saved value is put back afterwards.
        dialog->setOwned(false);
        parent->removeChild(dialog);
        dialog->setOwned(owned);
    }
    m_openDialogs.erase(std::find(m_openDialogs.begin(), m_openDialogs.end(), dialog));
}
