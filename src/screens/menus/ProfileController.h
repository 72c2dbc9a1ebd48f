#pragma once
// The user board ("ProfileController"): the event "e_users" opens a board of slots
// ("/profile/userboard.xml", buttons "slot_0", "slot_1" ... each with a label "text" and a button
// "del") listing the named profiles; a slot selects a profile, an empty one asks for a new name
// ("/profile/entername.xml": the field "edit" and the button "close"), "del" asks before it
// deletes, and "MESSAGEBOX_APPLY" makes the selection the active profile. While only the
// profile "default" exists, the first controller to appear asks for a first name; closed, the box
// leaves the player unnamed until the next visit. Named while "default" is active, the new profile
// starts with a copy of its saves. Names are letters of both shipped languages (Latin, Cyrillic)
// and digits, at most 12 characters; the box's line "name_hint" says why Apply waits or a
// character was refused. Main thread only.

#include <string>
#include <vector>

#include "core/DialogDelegate.h"
#include "core/Event.h"
#include "game/Profile.h"
#include "ui/EditWidget.h"
#include "ui/KButton.h"
#include "ui/Widget.h"

class KMessageBox;
class ProfileManager;

class ProfileController : public Widget, public EventListener, public DialogDelegate, public KButtonDelegate, public EditListener {
public:
    enum BoxId : int { kUserBoard = 1, kEnterName = 2, kConfirmDelete = 3, kNameTaken = 4, kEnterFirstName = 5 };
    static constexpr const char* kUserBoardLayout = "/profile/userboard.xml";
    static constexpr const char* kEnterNameLayout = "/profile/entername.xml";

    ~ProfileController() override;

    void willAppear() override;
    void didDisappear() override;
    // "e_users": the board, with the active profile selected. Never consumes.
    bool onEvent(Event* event) override;
    void dialogDidShow(Dialog* dialog, int dialogId) override;
    void dialogDidClose(Dialog* dialog, int dialogId) override;
    void buttonClicked(KButton* button) override;
    static constexpr int kMaxNameCharacters = kMaxProfileNameLength;
    // Letters A-Z, a-z, the Cyrillic letters of Russian and digits 0-9, while the field holds
    // fewer than 12 characters; a refused printable character is shown on the hint line.
    bool acceptsCharacter(int key) override;
    // In bytes: room for 12 two-byte Cyrillic letters; the characters are limited to 12 as well.
    unsigned maxLength() override { return 2 * kMaxNameCharacters; }
    unsigned maxCharacters() override { return kMaxNameCharacters; }
    // The box's "middle" button reacts only while the name is not empty.
    void textChanged(EditWidget* field) override;
    // Enter acts as the "middle" button when there is a name.
    void returnPressed(EditWidget* field) override;

    void showUserBoard();
    void showEnterName(int dialogId);
    void confirmDelete(const std::string& name);
    void showUserExists();
    void fillUserBoard(KMessageBox* box);
    void setupEnterNameBox(KMessageBox* box);
    void acceptEnteredName(KMessageBox* box, int dialogId);
    void deleteUser(const std::string& name);
    // No profile, or only "default".
    bool needsName() const;

    const std::string& selectedName() const { return m_selectedName; }
    KMessageBox* box() const { return m_box; }

private:
    void dismissBox();
    // The hint line of the name box: a text key, "" for none.
    void showNameHint(const std::string& key);

    KMessageBox* m_box = nullptr;  // the box shown last; owned by the pool, known only while shown
    std::string m_selectedName;
    bool m_nameBoxOpen = false;
    std::string m_nameHint;  // the key the hint line shows
    EditWidget* m_nameField = nullptr;  // the name box's field while the box is shown; owned by the box
};
