#pragma once
// A modal widget tree shown over the current screen by a dialog queue. It animates itself in and
// out with the effector its layout names ("animate"), sends "e_dialog_show" and "e_dialog_hide",
// may switch the music while it is shown ("play_list") and plays the interface sounds its
// properties name ("sfx_dlg_appear", "sfx_dlg_dismiss"). Main thread only.

#include <string>

#include "anim/base/EffectorChain.h"
#include "anim/base/Effector.h"
#include "core/DialogDelegate.h"
#include "ui/Widget.h"

class DialogManager;

class Dialog : public Widget, public EffectorDelegate {
public:
    static constexpr double kAppearMs = 200;
    static constexpr double kDismissMs = 150;

    Dialog() = default;
    explicit Dialog(const std::string& name) : Widget(name) {}
    // A queue that still holds the dialog forgets it.
    ~Dialog() override;

    // Animates out and lets the queue move on.
    virtual void dismiss();
    // Will-disappear and did-disappear at once; the queue is not touched.
    virtual void closeNow();
    // Records a cancel result; nothing here (message boxes keep one).
    virtual void markCancelled() {}
    // Whether the dialog is a message box, which keeps the button that ended it; not here.
    virtual bool isMessageBoxDialog() const { return false; }
    // A message box's result (MessageBoxResult); kMessageBoxNone here.
    virtual int getResult() const { return kMessageBoxNone; }
    virtual void cancel();

    void loadFromXml(const std::string& filePath, const TiXmlElement* element) override;
    void willAppear() override;
    void didDisappear() override;
    // Swallowed while the appear or dismiss animation runs.
    bool mousePressed(const ofPoint& point) override;
    void update(double dtMs) override;
    void effectorFinished(Effector* effector) override;

    // True while neither the appear nor the dismiss animation runs.
    bool isAnimationDone() const { return m_appearChain.isFinished(); }
    bool isDismissing() const { return m_dismissing; }
    DialogManager* getManager() const { return m_manager; }
    void setManager(DialogManager* manager) { m_manager = manager; }
    const std::string& getTag() const { return m_tag; }
    void setTag(const std::string& tag) { m_tag = tag; }
    const std::string& getAppearEffector() const { return m_appearEffector; }
    void setAppearEffector(const std::string& name) { m_appearEffector = name; }
    const std::string& getPlayList() const { return m_playList; }

    // The dialog's own property under the key, played through the application when not empty.
    void playInterfaceSound(const std::string& key);

private:
    // Appends the appear effector made by name, set up for one run; false when none was made.
    bool addAppearEffector(TimeModifier modifier, double durationMs, bool reversed);

    DialogManager* m_manager = nullptr;  // not owned; set while the queue shows the dialog
    std::string m_tag;
    std::string m_appearEffector;
    EffectorChain m_appearChain;
    bool m_dismissing = false;
    ofRectangle m_savedFrame;
    std::string m_playList;
    std::string m_savedPlayList;
    bool m_hasSavedPlayList = false;
};

// Whether the dialog is a message box; false for null.
bool isMessageBox(const Dialog* dialog);
// The result of a message box; kMessageBoxNone for a null dialog or one that is no message box.
int messageBoxResult(const Dialog* dialog);
// The two above, for code below this layer that is handed a query (core/DialogDelegate.h).
const MessageBoxQuery& dialogMessageBoxQuery();
