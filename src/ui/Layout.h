#pragma once
// The root of one screen: a full-screen widget tree named in the layout index. It takes commands
// under "cur_layout" while it is the current layout, hosts modal dialogs (only the topmost gets
// pointer input), answers the back key and advances a dialog queue of its own every frame.
// Created, counted and deleted by the layout manager. Main thread only.

#include <map>
#include <string>
#include <vector>

#include "core/Command.h"
#include "ui/DialogManager.h"
#include "ui/Widget.h"

class Dialog;

class Layout : public Widget, public CommandHandler, public DialogLayoutDelegate {
public:
    static constexpr int kDialogZ = 2001;

    // Full-screen frame: the design size of the screen scaler.
    Layout();
    ~Layout() override;

    // The plain widget release, past the dialogs; for subclasses' own release handling.
    virtual bool baseMouseReleased(const ofPoint& point) { return Widget::mouseReleased(point); }
    virtual void onAppPause() {}
    virtual void onAppResume() {}
    // Hands the stored resume target out once.
    virtual void takeResumeTarget(std::string& out);
    // Presses "back_main" or else "back"; without either, asks for the exit confirmation.
    virtual void onBackPressed();

    // Also "play_list": the music play list the screen switches to as it appears, and
    // "play_list_quest", "play_list_puzzle": the list instead while the current game is of that type.
    void loadFromXml(const std::string& filePath, const TiXmlElement* element) override;
    // Switches the music to the screen's play list, when it names one.
    void willAppear() override;
    // The play list for the current game; "" when the screen names none.
    std::string playListNow() const;
    // The own dialog queue, then the widget update.
    void update(double dtMs) override;
    bool mousePressed(const ofPoint& point) override;
    void mouseDragged(const ofPoint& point) override;
    bool mouseReleased(const ofPoint& point) override;
    bool mouseMoved(const ofPoint& point) override;
    bool mouseScrolled(const ofPoint& scroll) override;

    // Only a layout without a parent hosts dialogs.
    void attachDialog(Dialog* dialog, int dialogId) override;
    void detachDialog(Dialog* dialog, int dialogId) override;

    const std::string& getLayoutName() const { return m_layoutName; }
    // Also the widget name.
    void setLayoutName(const std::string& name);
    const std::vector<Dialog*>& openDialogs() const { return m_openDialogs; }
    DialogManager& dialogQueue() { return m_dialogQueue; }
    void setResumeTarget(const std::string& target) { m_resumeTarget = target; }

    // Presses a back button: its pressed look, then its click. Until the button class exists,
    // the click goes through the widget's own selection.
    static void pressButton(Widget* button);

private:
    void setFullScreenFrame();
    // The point in the topmost dialog's parent space.
    ofPoint toDialogSpace(const ofPoint& point) const;

    std::vector<Dialog*> m_openDialogs;  // not owned; oldest first
    std::string m_resumeTarget;
    DialogManager m_dialogQueue;
    std::string m_layoutName;
    std::string m_playList;
    std::map<std::string, std::string> m_playListByGameType;
};
