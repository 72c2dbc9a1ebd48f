/*
 * Plays a dialog's way in and way out as effectors on one chain, and ties its music and sounds to
 * them. The queue calls willAppear before attaching the dialog and didDisappear before detaching
 * it; dismiss starts the way out and tells the queue, which waits for the chain to finish.
 * m_savedFrame is the resting frame both ways start from, and m_dismissing tells effectorFinished
 * which way was running.
 */
#include "ui/Dialog.h"

#include <tinyxml.h>

#include "ui/TargetedEffect.h"
#include "core/Event.h"
#include "core/EventNames.h"
#include "core/Factory.h"
#include "ui/DialogManager.h"
#include "ui/WidgetHost.h"

Dialog::~Dialog() {
    if (m_manager) m_manager->forgetDialog(this);
}

void Dialog::loadFromXml(const std::string& filePath, const TiXmlElement* element) {
    Widget::loadFromXml(filePath, element);
    if (element) {
        if (const char* animate = element->Attribute("animate")) m_appearEffector = animate;
        // A missing "play_list" clears the old value, while a missing "animate" keeps the effector
        // name already set.
        const char* playList = element->Attribute("play_list");
        m_playList = playList ? playList : "";
    }
    // Taken after the base class has read the layout, so it holds the loaded frame and not one
    // moved by an animation.
    m_savedFrame = getRect();
}

bool Dialog::addAppearEffector(TimeModifier modifier, double durationMs, bool reversed) {
    if (m_appearEffector.empty()) return false;
    // A widget effector of the animation layer, made by its tag.
    std::unique_ptr<Effector> effector = Factory::create<Effector>(m_appearEffector);
    // An effector that cannot take a target is of no use here; on the early return the unique_ptr
    // deletes it.
    auto* targeted = dynamic_cast<TargetedEffect*>(effector.get());
    if (!targeted) return false;
    effector->setTimeModifier(modifier);
    effector->setDuration(durationMs);
    effector->setDelegate(this);
    targeted->setTarget(this);
    if (reversed) targeted->reverse();
    m_appearChain.add(effector.release());
    return true;
}

void Dialog::willAppear() {
    Widget::willAppear();
    m_appearChain.clear();
    // A run cut short may have left the frame displaced, so it is put back before the new effector
    // starts.
    setRect(m_savedFrame);
    addAppearEffector(timeSinDiminish, kAppearMs, false);
    // A step of zero time lets the effector act before the first frame is drawn.
    m_appearChain.update(0);
    m_dismissing = false;
    sendNamedEvent(widgetEvents(), kEDialogShow, toEventParam(this), 0);
    playInterfaceSound("sfx_dlg_appear");
    if (!m_playList.empty()) {
        if (WidgetHost* host = this->host()) {
            m_savedPlayList = host->getPlayListName();
            m_hasSavedPlayList = true;
            host->setPlayList(m_playList);
        }
    }
}

void Dialog::didDisappear() {
    if (m_hasSavedPlayList) {
        // The flag, not the string, says whether there is music to restore, since the saved name
        // may itself be empty.
        if (WidgetHost* host = this->host()) host->setPlayList(m_savedPlayList);
        m_hasSavedPlayList = false;
        m_savedPlayList.clear();
    }
    Widget::didDisappear();
    sendNamedEvent(widgetEvents(), kEDialogHide, toEventParam(this), 0);
}

void Dialog::dismiss() {
    m_appearChain.clear();
    addAppearEffector(timeSinExpand, kDismissMs, true);
    m_dismissing = true;
    // Comes after the new effector is in the chain, because the queue polls isAnimationDone to
    // learn when the dialog may go.
    if (m_manager) m_manager->dismissed(this);
    playInterfaceSound("sfx_dlg_dismiss");
}

void Dialog::closeNow() {
    willDisappear();
    didDisappear();
}

void Dialog::cancel() {
    markCancelled();
    dismiss();
}

bool Dialog::mousePressed(const ofPoint& point) {
    if (!m_appearChain.isFinished()) return true;
    return Widget::mousePressed(point);
}

void Dialog::update(double dtMs) {
    m_appearChain.update(dtMs);
    Widget::update(dtMs);
}

void Dialog::effectorFinished(Effector* /*effector*/) {
    // After a dismissal the frame stays where the animation left it, so the dialog does not jump
    // back before it is detached; the next willAppear restores it.
    if (!m_dismissing) setRect(m_savedFrame);
}

void Dialog::playInterfaceSound(const std::string& key) {
    auto it = m_properties.find(key);
    // A dialog whose layout names no sound for the key stays silent.
    if (it == m_properties.end() || it->second.empty()) return;
    if (WidgetHost* host = this->host()) host->playInterfaceSound(it->second);
}

bool isMessageBox(const Dialog* dialog) { return dialog && dialog->isMessageBoxDialog(); }

int messageBoxResult(const Dialog* dialog) {
    return isMessageBox(dialog) ? dialog->getResult() : static_cast<int>(kMessageBoxNone);
}

const MessageBoxQuery& dialogMessageBoxQuery() {
    static const MessageBoxQuery query{[](const Dialog* dialog) { return isMessageBox(dialog); },
                                       [](const Dialog* dialog) { return messageBoxResult(dialog); }};
    return query;
}
