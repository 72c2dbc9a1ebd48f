#pragma once
// The modal message box: a dialog read from a message-box layout, with a message, up to three
// captioned buttons (left, middle, right), an optional price, a close and a dismiss button, and a
// darkening backdrop that fades in behind it on the current layout. The button that ended it is
// kept as the result (MessageBoxResult) for the dialog delegate. Boxes usually come from a pool
// (KMessageBoxManager) and go back to it when they have disappeared. Main thread only.

#include <map>
#include <string>

#include "anim/base/EffectorGroup.h"
#include "ui/Dialog.h"
#include "ui/DynamicImage.h"
#include "ui/KButton.h"

class MessageBoxPool;
class Label;
class PriceDisplay;

class KMessageBox : public Dialog, public KButtonDelegate {
public:
    static constexpr const char* kDefaultLayout = "message_box/message_box.xml";
    static constexpr const char* kBackdropImage = "message_box/semiblack.png";
    static constexpr int kBackdropZ = 2000;
    static constexpr double kBackdropInMs = 200;
    static constexpr double kBackdropOutMs = 100;

    // Which captioned buttons show: as the layout has them, middle only, left and right, all.
    enum ButtonMode : int { kButtonsAsLayout = 0, kButtonsMiddle = 1, kButtonsLeftRight = 2, kButtonsAll = 3 };
    // Keys of the texts: the message and the three captions.
    enum TextKey : int { kTextMessage = 0, kTextLeft = 1, kTextMiddle = 2, kTextRight = 3 };

    // An empty path stands for the default layout; the file is read on the first appearance.
    explicit KMessageBox(const std::string& layoutPath);
    ~KMessageBox() override;

    // Texts are localisation keys; they reach the labels at the next update.
    void setButtonText(int index, const std::string& text);
    // An empty text hides the price; the icon goes back to the tag's default.
    void setPrice(const std::string& text);
    void setPriceIcon(const std::string& imagePath);
    void setButtonMode(int mode);
    // The usual filling: the message when not empty; one caption shows the middle button, two the
    // left and right ones.
    void fill(const std::string& message, const std::string& caption1, const std::string& caption2);
    // No texts, no price, the layout's buttons, no tag: what the pool hands out again.
    void resetContent();

    bool isMessageBoxDialog() const override { return true; }
    int getResult() const override { return m_result; }
    int getButtonMode() const { return m_buttonMode; }
    const std::string& getPriceText() const { return m_priceText; }
    const std::string& getPriceIcon() const { return m_priceIcon; }
    const std::map<int, std::string>& getTexts() const { return m_texts; }
    const std::string& getPoolKey() const { return m_poolKey; }
    // The pool sets the key it keeps a box of its own kind under; the layout path otherwise.
    void setPoolKey(const std::string& key) { m_poolKey = key; }
    MessageBoxPool* getPool() const { return m_manager; }
    void setPool(MessageBoxPool* manager) { m_manager = manager; }
    BkgImage& getBackdrop() { return m_backdrop; }
    const EffectorGroup& getEffectors() const { return m_effectors; }

    void willAppear() override;
    void didDisappear() override;
    bool mousePressed(const ofPoint& point) override;
    void arrangeChildren() override;
    void update(double dtMs) override;
    void dismiss() override;
    void closeNow() override;
    void markCancelled() override;
    void buttonClicked(KButton* button) override;

protected:
    void bindChildren();
    void layoutMessageBlock();
    void releaseBackdrop();

    int m_result = 0;
    Widget* m_messageField = nullptr;  // not owned: children of the box's tree, bound at each appearance
    Label* m_messageLabel = nullptr;
    Widget* m_priceWidget = nullptr;
    PriceDisplay* m_priceTag = nullptr;
    Label* m_leftText = nullptr;
    Label* m_rightText = nullptr;
    Label* m_middleText = nullptr;
    KButton* m_leftButton = nullptr;
    KButton* m_middleButton = nullptr;
    KButton* m_rightButton = nullptr;
    KButton* m_closeButton = nullptr;
    KButton* m_dismissButton = nullptr;
    int m_buttonMode = kButtonsAsLayout;
    std::string m_priceText;
    std::string m_priceIcon;
    std::map<int, std::string> m_texts;
    BkgImage m_backdrop;  // added to the current layout while shown, never to the box
    bool m_holdsBackdropImage = false;  // one image-manager reference taken by willAppear
    EffectorGroup m_effectors;
    MessageBoxPool* m_manager = nullptr;  // not owned; the pool that made the box
    std::string m_poolKey;
};

// A checked cast; null for a null dialog or one that is no message box.
KMessageBox* asMessageBox(Dialog* dialog);
