#pragma once
// A message-box layout with every named child, a screen for the backdrops, a dialog queue that
// attaches to a root widget the host hands presses to, and a pool.

#include <string>
#include <vector>

#include "BasicWidgetTestSupport.h"
#include "DialogRecorder.h"
#include "KMessageBoxManager/KMessageBoxManager.h"
#include "shop/screens/PriceTag.h"
#include "ui/Label.h"
#include "ui/DialogManager.h"
#include "ui/KMessageBox.h"

namespace zs::test {

// Box at (100, 100), 400 x 300; buttons 100 x 50 on the bottom row, close and dismiss at the top.
inline constexpr const char* kMessageBoxXml = R"(<Dialog x="100" y="100" width="400" height="300">
  <Widget name="message_field" x="20" y="20" width="360" height="160">
    <Text name="message" x="10" width="340" height="0"/>
    <PriceTag name="price" x="0" y="0" width="80" height="30"/>
  </Widget>
  <Button name="left" x="20" y="230" width="100" height="50"><Text name="left_text" width="100" height="20"/></Button>
  <Button name="middle" x="150" y="230" width="100" height="50"><Text name="middle_text" width="100" height="20"/></Button>
  <Button name="right" x="280" y="230" width="100" height="50"><Text name="right_text" width="100" height="20"/></Button>
  <Button name="close" x="360" y="0" width="40" height="40"/>
  <Button name="dismiss" x="0" y="0" width="40" height="40"/>
</Dialog>)";

// Records what the queue tells it; attaches the boxes to root.
using BoxDelegates = zs::test::DialogRecorder;

class MessageBoxFixture : public BasicWidgetFixture {
protected:
    MessageBoxFixture() {
        registerPriceTagClass();
        addLayout(KMessageBox::kDefaultLayout, kMessageBoxXml);
        picture(KMessageBox::kBackdropImage, 4, 4, 0x000000b0u);
        picture(PriceTag::kDefaultIcon, 16, 16, 0xffff00ffu);
        ScreenScaler::instance().setDesignSize(1024, 768);
        ScreenScaler::instance().reportWindowSize(1024, 768);
        host.current = &screen;
        host.root = &delegates.root;
        screen.setRect({0, 0, 1024, 768});
        delegates.root.setRect({0, 0, 1024, 768});
    }
    // Queue and root advanced together, as the application's frame does.
    void frames(int n, double dtMs = 16) {
        for (int i = 0; i < n; ++i) {
            queue.update(dtMs);
            delegates.root.update(dtMs);
            screen.update(dtMs);
        }
    }
    KMessageBox* show(const std::string& message, const std::string& caption1, const std::string& caption2 = "",
                      int id = 7, const std::string& layout = "") {
        KMessageBox* box = pool.getBox(layout);
        box->fill(message, caption1, caption2);
        queue.enqueue(box, &delegates, &delegates, id);
        frames(3);  // taken, attached, appeared
        return box;
    }
    // A press and release at the centre of the named child, through the host.
    void click(KMessageBox* box, const std::string& child) {
        Widget* target = box->findChild(child, true);
        ASSERT_NE(target, nullptr) << child;
        const ofRectangle r = target->getRect();
        const ofPoint inBox = Widget::convertPointTo(ofPoint(r.x + r.width / 2, r.y + r.height / 2, 0),
                                                     target->getParent(), box);
        const ofPoint p(inBox.x + box->getRect().x, inBox.y + box->getRect().y, 0);
        host.touchBegan(p);
        host.touchEnded(p);
    }
    static std::string labelText(KMessageBox* box, const std::string& name) {
        auto* label = dynamic_cast<Label*>(box->findChild(name, true));
        return label ? label->getText() : "<none>";
    }
    static bool visible(KMessageBox* box, const std::string& name) {
        Widget* child = box->findChild(name, true);
        return child && child->isVisible();
    }

    // The queue goes before the pool that owns the boxes it may still hold.
    BoxDelegates delegates;
    Widget screen{"screen"};
    KMessageBoxManager pool{&host};
    DialogManager queue{&host};
};

}  // namespace zs::test
