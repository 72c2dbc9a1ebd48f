#pragma once
// What every tutorial points with: a set of named arrows (TutorialArrow), each loaded from the
// arrow file of its direction, captioned and placed beside a target rectangle or widget of the
// current layout at z 2000 (inside the layout's "animated_area" when it has one), or attached to
// the target itself. A target widget may adjust its arrow through string properties:
// "tut_no_show" (hide it), "tutorial_file" (another arrow file), "tut_offset" (an extra shift)
// and "tutorial_direction" (the direction, for the by-property and attach forms).
//
// The widget tree owns the arrows it holds; the pop-up keeps only weak handles to them, so a
// layout deleted while the pop-up is idle leaves it nothing to write through. An arrow not placed
// yet is the pop-up's own until it is. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kit/ofTypes.h"

class TutorialArrow;
class Widget;
class WidgetHost;

// What an arrow points at; the arrow sits on the other side of the target's centre. A combined
// code is (first << first) | second.
enum TutorialDirection : std::int32_t {
    kTutorialUp = 4,
    kTutorialLeft = 5,
    kTutorialRight = 6,
    kTutorialDown = 7,
    kTutorialDownLeft = 901,
    kTutorialDownRight = 902,
    kTutorialUpLeft = 69,
    kTutorialUpRight = 70,
    kTutorialLeftUp = 164,
    kTutorialLeftDown = 167,
    kTutorialRightUp = 388,
    kTutorialRightDown = 391,
};

// The direction's place in the table of arrow files (0 up ... 11 right_down); -1 for a code not in it.
int tutorialDirectionIndex(std::int32_t direction);
// The shift from a w x h target's centre to the arrow's anchor: a code not in the table shifts as up.
ofPoint tutorialDirectionShift(std::int32_t direction, float w, float h);
// The code of a direction name ("up", "down_left" ...); left for an unknown or empty name.
std::int32_t tutorialDirectionFromName(const std::string& name);
// Exact comparison of x, y, width and height.
bool rectsEqual(const ofRectangle& a, const ofRectangle& b);

class TutorialPopup {
public:
    static constexpr int kArrowZ = 2000;

    TutorialPopup();
    // Arrows in a widget tree are left to it; owners call removeAllArrows first to take them away.
    virtual ~TutorialPopup();
    TutorialPopup(const TutorialPopup&) = delete;
    TutorialPopup& operator=(const TutorialPopup&) = delete;

    // Where the arrows load their files and which layout is current; not owned. Arrows made
    // afterwards take it; without one an arrow shows only when attached to a widget.
    void setHost(WidgetHost* host);
    WidgetHost* host() const { return m_host; }

    // Takes the files by direction index; an empty list gives the twelve defaults.
    void setArrowFiles(std::vector<std::string> files);
    // The file of the code's index; the first file for a code not in the table.
    const std::string& arrowFileFor(std::int32_t direction) const;
    const std::vector<std::string>& arrowFiles() const { return m_arrowFiles; }

    // The live arrow of that widget name, or a new hidden one.
    TutorialArrow* getArrow(const std::string& name);
    // Marks every placed arrow for deletion by its parent (deletes those never placed) and
    // forgets them all.
    void removeAllArrows();
    // The live arrows, in creation order.
    std::vector<TutorialArrow*> arrows() const;

    // rect: design units; extra: added to the anchor (and, as the arrow's offset, every frame);
    // target: the widget the rectangle belongs to, for its properties (may be null).
    virtual void showAtRect(const std::string& arrowName, const std::string& textKey, std::int32_t direction,
                            const ofRectangle& rect, const ofPoint& extra, Widget* target);
    // At the widget's screen rectangle; a null widget hides the arrow.
    virtual void showAtWidget(const std::string& arrowName, const std::string& textKey, std::int32_t direction,
                              Widget* widget, const ofPoint& extra);
    // The direction from the widget's "tutorial_direction"; a null widget changes nothing.
    virtual void showAtWidgetByProperty(const std::string& arrowName, const std::string& textKey, Widget* widget,
                                        const ofPoint& extra);
    // The arrow becomes the widget's child, so it moves and hides with it. widget must not be null.
    virtual void attachToWidget(const std::string& arrowName, const std::string& textKey, std::int32_t direction,
                                Widget* widget, const ofPoint& extra);

private:
    struct Slot {
        std::string name;
        std::weak_ptr<TutorialArrow*> arrow;
        std::unique_ptr<TutorialArrow> unplaced;  // until a widget tree takes it
    };
    static TutorialArrow* live(const Slot& slot);
    Slot* findSlot(const TutorialArrow* arrow);
    // Hands the arrow to parent (owned, at z 2000, sorted); one placed already stays where it is.
    void place(TutorialArrow* arrow, Widget& parent);
    // The target's "tutorial_file", or the direction's file when it has none or an empty one.
    std::string fileFor(std::int32_t direction, Widget* target) const;

    std::vector<Slot> m_arrows;  // creation order
    std::vector<std::string> m_arrowFiles;
    WidgetHost* m_host = nullptr;
};

// Whether the host's layout index declared the landscape form; false without one.
bool tutorialLayoutsAreLandscape(WidgetHost* host);
// The host's layout on screen, or null.
Widget* tutorialCurrentLayout(WidgetHost* host);
