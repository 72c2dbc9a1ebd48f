/*
 * Runs the profile dialogs as a chain of message boxes in which each answer decides the next box.
 * The show methods only request a box with an id; dialogDidShow receives it, stores it in m_box
 * and fills it, and dialogDidClose acts on its result by the same id. m_selectedName is the choice
 * on the board and becomes the active profile only when the board is applied. Box pointers are
 * valid only while a box is shown, so they are dropped as it closes. The profile list may be
 * missing, in which case nothing is changed.
 */
#include "screens/menus/ProfileController.h"

#include "core/EventNames.h"
#include "core/IAppInterface.h"
#include "game/ProfileManager.h"
#include "screens/menus/OptionsHost.h"
#include "ui/KMessageBox.h"
#include "ui/Label.h"
#include "ui/WidgetHost.h"

namespace {

ProfileManager* profileList(WidgetHost* host) {
    OptionsHost* options = optionsHost(host);
    return options ? options->getProfiles() : nullptr;
}

IAppInterface* ui() { return IAppInterface::instance(); }

// Characters of a UTF-8 text: the bytes that start one.
int utf8Length(const std::string& text) {
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped. A Latin letter followed by
    // a Cyrillic one takes three bytes, of which two start a character, so the result is 2.
    int count = 0;
    for (char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    return count;
}

// Slots must be numbered from 0 without gaps: with slot_0, slot_1 and slot_3 the search ends at 2
// and returns two buttons.
std::vector<KButton*> slotsOf(Widget* box) {
    std::vector<KButton*> slots;
    for (int i = 0;; ++i) {
        auto* slot = dynamic_cast<KButton*>(box->findChild("slot_" + std::to_string(i), true));
        if (!slot) break;
        slots.push_back(slot);
    }
    return slots;
}

void setEnabledLook(KButton* button, bool enabled) {
    button->setState(enabled ? "" : "disable");
    button->setEnabled(enabled);
}

}  // namespace

ProfileController::~ProfileController() {
    // Asks whether the manager still exists first, because this widget may be destroyed after it.
    if (EventManager::exists()) EventManager::instance().removeListenerFromAll(this);
}

void ProfileController::willAppear() {
    Widget::willAppear();
    widgetEvents().addListener(kEventUsers, this);
    // While a name box is open its pointer is kept and no second box is requested. Otherwise a
    // pointer left from an earlier appearance is forgotten before it can be used.
    if (!m_nameBoxOpen) {
        m_box = nullptr;
        if (needsName()) showEnterName(kEnterFirstName);
    }
}

void ProfileController::didDisappear() {
    widgetEvents().removeListenerFromAll(this);
    Widget::didDisappear();
}

// True for an empty list or for "default" alone; "default" plus one named profile gives false.
// Without a list it is false too, so no name is asked for that could not be stored.
bool ProfileController::needsName() const {
    ProfileManager* list = profileList(host());
    if (!list) return false;
    const std::vector<Profile*> profiles = list->profiles();
    return profiles.empty() || (profiles.size() == 1 && profiles[0]->getName() == ProfileManager::kDefaultName);
}

bool ProfileController::onEvent(Event* event) {
    if (!event || event->name != kEventUsers) return false;
    ProfileManager* list = profileList(host());
    Profile* active = list ? list->getActive() : nullptr;
    // The board starts from the active profile whatever was picked last time. If "default" is
    // active, no slot is selected, since the board leaves that profile out.
    m_selectedName = active ? active->getName() : std::string();
    showUserBoard();
    return false;
}

void ProfileController::showUserBoard() {
    if (IAppInterface* app = ui()) app->showLayoutMessageBox(kUserBoardLayout, this, kUserBoard, "", "MESSAGEBOX_APPLY", "");
}

void ProfileController::showEnterName(int dialogId) {
    // Set before the box is requested, so a willAppear during that call does not open another one.
    m_nameBoxOpen = true;
    if (IAppInterface* app = ui()) app->showLayoutMessageBox(kEnterNameLayout, this, dialogId, "", "MESSAGEBOX_APPLY", "");
}

void ProfileController::confirmDelete(const std::string& name) {
    // The closing callback brings only the dialog and its id, so the name waits in this property
    // until dialogDidClose reads it.
    setProperty("del_user_id", name);
    if (IAppInterface* app = ui())
        app->showMessageBox(this, kConfirmDelete, "MSGBOX_CONFIRM_DEL_USER", "MESSAGEBOX_YES", "MESSAGEBOX_NO");
}

void ProfileController::showUserExists() {
    if (IAppInterface* app = ui()) app->showMessageBox(this, kNameTaken, "MSGBOX_USER_ALREADY_EXISTS", "MESSAGEBOX_CONTINUE", "");
}

void ProfileController::dismissBox() {
    if (m_box) m_box->dismiss();
    // Cleared here as well, so m_box is null afterwards whether or not dialogDidClose has already
    // run.
    m_box = nullptr;
}

void ProfileController::dialogDidShow(Dialog* dialog, int dialogId) {
    auto* box = dynamic_cast<KMessageBox*>(dialog);
    if (!box) return;
    // Must be set before the box is filled: setupEnterNameBox calls textChanged, which does
    // nothing while m_box is null.
    m_box = box;
    if (dialogId == kUserBoard)
        fillUserBoard(box);
    else if (dialogId == kEnterName || dialogId == kEnterFirstName)
        setupEnterNameBox(box);
}

void ProfileController::fillUserBoard(KMessageBox* box) {
    if (!box) return;
    const std::vector<KButton*> slots = slotsOf(box);
    for (KButton* slot : slots) slot->setDelegate(this);
    std::vector<std::string> names;
    if (ProfileManager* list = profileList(host()))
        for (Profile* profile : list->profiles())
            if (profile->getName() != ProfileManager::kDefaultName) names.push_back(profile->getName());
    // Names fill the slots in list order, and names beyond the last slot are not shown. With three
    // slots, the names Ann and Bob and Bob selected, slot_0 can be clicked, slot_1 is disabled and
    // shows "del", and slot_2 reads "---".
    for (std::size_t i = 0; i < slots.size(); ++i) {
        KButton* slot = slots[i];
        const bool filled = i < names.size();
        const std::string name = filled ? names[i] : std::string();
        const bool selected = filled && name == m_selectedName;
        if (auto* text = dynamic_cast<Label*>(slot->findChild("text", true))) text->setText(false, filled ? name : "---");
        // An empty "user_id" marks a free slot; buttonClicked takes it as the wish for a new
        // profile.
        slot->setProperty("user_id", name);
        setEnabledLook(slot, !selected);
        if (auto* del = dynamic_cast<KButton*>(slot->findChild("del", true))) {
            del->setVisible(selected);
            del->setProperty("user_id", name);
            del->setDelegate(filled ? this : nullptr);
        }
    }
}

void ProfileController::setupEnterNameBox(KMessageBox* box) {
    if (!box) return;
    m_nameField = dynamic_cast<EditWidget*>(box->findChild("edit", true));
    if (EditWidget* field = m_nameField) {
        field->setListener(this);
        field->setFocused(true);
        // Called by hand to set the first state: an empty field disables the "middle" button and
        // shows the reason. m_nameField has to be set by then, or the hint is not written.
        textChanged(field);
    }
    // Always a way out, also for the first name: closed, the player stays unnamed for now.
    if (Widget* close = box->findChild("close", true)) close->setVisible(true);
}

bool ProfileController::acceptsCharacter(int key) {
    // The range 0x410 to 0x44F covers the Russian capital and small letters except Ё (0x401) and ё
    // (0x451), which lie outside it and are tested separately.
    const bool letter = (key >= 'A' && key <= 'Z') || (key >= 'a' && key <= 'z') || (key >= '0' && key <= '9') ||
                        (key >= 0x410 && key <= 0x44F) || key == 0x401 || key == 0x451;
    // Keys of the window that are no characters (Shift, the arrows ...) are no refusal.
    const bool printable = (key >= 0x20 && key < 0x7F) || (key >= 0xA0 && key < 0x100) || (key >= 0x400 && key < 0x500);
    if (!letter) {
        if (printable) showNameHint("PROFILE_NAME_REFUSED");
        return false;
    }
    // Counts characters, not bytes, before the new one is added: with 11 in the field a twelfth is
    // accepted, with 12 the next is refused.
    if (m_nameField && utf8Length(m_nameField->getText()) >= kMaxNameCharacters) {
        showNameHint("PROFILE_NAME_FULL");
        return false;
    }
    return true;
}

void ProfileController::textChanged(EditWidget* field) {
    if (!field || !m_box) return;
    const bool empty = field->getText().empty();
    if (auto* middle = dynamic_cast<KButton*>(m_box->findChild("middle", true))) setEnabledLook(middle, !empty);
    // A refusal stays in view while the player types on; the empty-name reason goes with the first letter.
    if (empty)
        showNameHint("PROFILE_NAME_EMPTY");
    else if (m_nameHint == "PROFILE_NAME_EMPTY")
        showNameHint("");
}

void ProfileController::showNameHint(const std::string& key) {
    if (!m_box || !m_nameField) return;
    // The key is remembered even if the box has no hint label, because textChanged compares
    // against it to decide whether to clear the line.
    m_nameHint = key;
    auto* hint = dynamic_cast<Label*>(m_box->findChild("name_hint", true));
    if (hint) hint->setText(true, key);
}

void ProfileController::returnPressed(EditWidget* field) {
    if (!field || field->getText().empty() || !m_box) return;
    // Goes through the button, so Enter ends in the same closing path as a press on it.
    if (auto* middle = dynamic_cast<KButton*>(m_box->findChild("middle", true))) middle->click();
}

void ProfileController::buttonClicked(KButton* button) {
    if (!button) return;
    // Copied before any box is dismissed, as the button belongs to the board that is about to go.
    const std::string id = button->getPropertyOr("user_id", "");
    if (button->getName() == "del") {
        dismissBox();
        confirmDelete(id);
    } else if (id.empty()) {
        dismissBox();
        showEnterName(kEnterName);
    } else {
        // Picking a filled slot only redraws the board; the list is untouched until the board
        // closes with "middle".
        m_selectedName = id;
        fillUserBoard(m_box);
    }
}

void ProfileController::dialogDidClose(Dialog* dialog, int dialogId) {
    auto* box = dynamic_cast<KMessageBox*>(dialog);
    const int result = messageBoxResult(dialog);
    // Compared first, because another box may already have taken the place in m_box.
    if (box == m_box) m_box = nullptr;  // the pool takes it back
    ProfileManager* list = profileList(host());
    switch (dialogId) {
        case kEnterName:
        case kEnterFirstName:
            m_nameBoxOpen = false;
            // The field goes with its box, so acceptEnteredName looks it up again in the box it is
            // given.
            m_nameField = nullptr;
            // Closing the box without a name returns to the board if it was opened from there.
            // After the first-name question nothing follows.
            if (result == kMessageBoxMiddle)
                acceptEnteredName(box, dialogId);
            else if (result == kMessageBoxClosed && dialogId == kEnterName)
                showUserBoard();
            break;
        case kConfirmDelete:
            if (result == kMessageBoxLeft) deleteUser(getPropertyOr("del_user_id", ""));
            break;
        case kNameTaken:
            showEnterName(kEnterName);
            break;
        case kUserBoard:
            // The choice takes effect only with "middle"; closed any other way, the active profile
            // stays as it was.
            if (result == kMessageBoxMiddle && list) {
                list->setActive(m_selectedName);
                list->save();
            }
            break;
        default:
            break;
    }
}

void ProfileController::acceptEnteredName(KMessageBox* box, int dialogId) {
    auto* field = box ? dynamic_cast<EditWidget*>(box->findChild("edit", true)) : nullptr;
    ProfileManager* list = profileList(host());
    if (!field || !list) return;
    // The field's filter keeps typed and pasted names to letters and digits; text set any other
    // way is checked here again.
    const std::string name = field->filterText(field->getText());
    if (name.empty()) return;
    // A name already in the list adds nothing: the notice opens, and closing that leads back to
    // the name box.
    if (list->findProfile(name)) {
        showUserExists();
        return;
    }
    // A player who played before naming themselves keeps that progress: the first named profile
    // starts from the saves of "default".
    Profile* active = list->getActive();
    // Worked out before addProfile, so the answer does not depend on what adding does to the
    // active profile.
    const bool takesOverDefault =
        dialogId == kEnterFirstName && active && active->getName() == ProfileManager::kDefaultName;
    list->addProfile(name);
    if (dialogId == kEnterFirstName) {
        // The second lookup confirms that the profile was really added. The saves are copied
        // before it becomes active, so it starts with them in place.
        if (takesOverDefault && list->findProfile(name)) list->copySaves(ProfileManager::kDefaultName, name);
        list->setActive(name);
        list->save();
    } else {
        // A later name is only added. The active profile and the selection stay, and the board
        // comes back with the new entry.
        list->save();
        showUserBoard();
    }
}

void ProfileController::deleteUser(const std::string& name) {
    ProfileManager* list = profileList(host());
    if (name.empty() || !list) return;
    list->removeProfile(name);
    const std::vector<Profile*> profiles = list->profiles();
    // The count alone decides: with one profile or none left the first-name box opens, with more
    // the board returns.
    if (profiles.size() <= 1) {
        dismissBox();
        showEnterName(kEnterFirstName);
    } else {
        // No active profile now means the deleted one was active, so the last in the list takes
        // over. If "default" and Ann remain in that order, Ann becomes active and selected.
        if (!list->getActive()) {
            m_selectedName = profiles.back()->getName();
            list->setActive(m_selectedName);
        } else {
            m_selectedName = list->getActive()->getName();
        }
        list->save();
        // The board went when "del" was pressed: it comes back with the profiles left.
        if (m_box)
            fillUserBoard(m_box);
        else
            showUserBoard();
    }
}
