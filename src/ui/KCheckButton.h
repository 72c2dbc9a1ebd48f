#pragma once
// An on/off switch ("CheckButton") built on the push button. A click puts it into a pending state
// and asks its delegate whether the change may happen; the delegate answers at once or later
// through the completion it is given, and only then does the switch settle. While pending it shows
// its target look half-transparent and refuses the pointer. A switch without a delegate accepts
// at once. The radio button ("RadioButton") is switched on only by the user and switches off the
// others of its group (same layout name and group name) through the event bus. Main thread only.

#include <functional>
#include <string>

#include "core/Event.h"
#include "ui/KButton.h"

class KCheckButton;

class KCheckButtonDelegate {
public:
    using Completion = std::function<void(KCheckButton* button, bool accept)>;
    virtual ~KCheckButtonDelegate() = default;
    // Runs completion (now or later, on the main thread) with the answer.
    virtual void toggleRequested(KCheckButton* button, Completion completion) = 0;

protected:
    KCheckButtonDelegate() = default;
    KCheckButtonDelegate(const KCheckButtonDelegate&) = default;
    KCheckButtonDelegate& operator=(const KCheckButtonDelegate&) = default;
};

class KCheckButton : public KButton {
public:
    enum CheckState { kOn = 0, kOnPendingOff = 1, kOff = 2, kOffPendingOn = 3 };

    KCheckButton() = default;
    explicit KCheckButton(const std::string& name) : KButton(name) {}

    void loadFromXml(const std::string& filePath, const TiXmlElement* element) override;
    void willAppear() override;
    bool mousePressed(const ofPoint& point) override;
    bool mouseReleased(const ofPoint& point) override;
    // Asks for the toggle while pending; the button delegate is not told.
    void notifyClicked() override;

    virtual void requestToggle();
    // 1 accepted gives 2, 3 accepted 0; 1 rejected gives 0, 3 rejected 2.
    virtual void finishToggle(bool accept);

    int getCheckState() const { return m_checkState; }
    // Set directly by the owner (a setting that is on); the look follows.
    void setCheckState(int state);
    bool isPending() const { return m_checkState == kOnPendingOff || m_checkState == kOffPendingOn; }
    void setCheckDelegate(KCheckButtonDelegate* delegate) { m_checkDelegate = delegate; }
    bool isReadOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    void updateStateImages();

protected:
    // The completion handed to a delegate; it reaches the button only while it lives.
    KCheckButtonDelegate::Completion completion();
    void askDelegate(KCheckButtonDelegate* delegate);

    int m_checkState = kOff;
    KCheckButtonDelegate* m_checkDelegate = nullptr;  // not owned
    Widget* m_onImage = nullptr;                      // children "on" and "off", not owned
    Widget* m_offImage = nullptr;
    bool m_readOnly = false;
    std::shared_ptr<KCheckButton*> m_alive = std::make_shared<KCheckButton*>(this);
};

class KRadioButton : public KCheckButton, public EventListener {
public:
    // Subscribes to "event_radio_button_change".
    KRadioButton();
    explicit KRadioButton(const std::string& name);

    // "layout" absent or "current": the name of the layout current now; "group".
    void loadFromXml(const std::string& filePath, const TiXmlElement* element) override;
    // A radio button that is on ignores the pointer.
    bool mousePressed(const ofPoint& point) override;
    bool mouseReleased(const ofPoint& point) override;
    void requestToggle() override;
    // Accepted: announces the new state to the group.
    void finishToggle(bool accept) override;
    // Another button of the group switched on: this one goes off. Never consumes.
    bool onEvent(Event* event) override;

    const std::string& getLayoutName() const { return m_layoutName; }
    const std::string& getGroupName() const { return m_groupName; }
    void setRadioDelegate(KCheckButtonDelegate* delegate) { m_radioDelegate = delegate; }

private:
    std::string m_layoutName;
    std::string m_groupName;
    KCheckButtonDelegate* m_radioDelegate = nullptr;  // not owned
};
