#pragma once
// The two slides of the credits show, played one at a time inside the credits screen's "stage":
// a reaction slide, in which two element pictures fly in from the left and the right of the
// stage's "field" and meet at its centre (one second), and a name slide, which loads a small
// layout of its own and fills its labels "name1", "name2" ... for five seconds. A press and
// release on a slide ends it at once. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "anim/base/EffectorChain.h"
#include "anim/base/EffectorGroup.h"
#include "game/Game.h"
#include "ui/Widget.h"

class ElementImage;
class ElementImagesManager2;
class TiXmlElement;

namespace Credits {

class Base : public Widget {
public:
    // Captures the press when it lies inside the slide.
    bool mousePressed(const ofPoint& point) override;
    // Ends the slide.
    bool mouseReleased(const ofPoint& point) override;
    virtual bool isFinished() const { return m_finished; }

protected:
    explicit Base(const std::string& name) : Widget(name) {}

    bool m_finished = false;
    double m_elapsedMs = 0;
};

class Reaction : public Base {
public:
    static constexpr double kFlightMs = 1000;
    static constexpr int kPictureZ = 100;

    // The elements are looked up in the credits' own table (not owned, outlives the slide);
    // pictures (not owned, may be null) gives their size.
    Reaction(ElementImagesManager2* pictures, std::map<std::string, Game::ElementInfo*>* elements,
             std::string first, std::string second);
    ~Reaction() override;

    void willAppear() override;
    void didDisappear() override;
    void update(double dtMs) override;
    void drawSelf() override;

    const std::string& firstElement() const { return m_first; }
    const std::string& secondElement() const { return m_second; }
    ElementImage* firstPicture() const { return m_firstPicture; }
    ElementImage* secondPicture() const { return m_secondPicture; }

private:
    void dropPictures();

    ElementImagesManager2* m_pictures;                       // not owned
    std::map<std::string, Game::ElementInfo*>* m_elements;  // not owned
    std::string m_first, m_second;
    ElementImage* m_firstPicture = nullptr;   // owned children while shown
    ElementImage* m_secondPicture = nullptr;
    EffectorChain m_flight;
};

class Stage : public Base {
public:
    static constexpr double kShowMs = 5000;

    Stage(std::string layoutFile, std::string title, std::vector<std::string> names);

    void willAppear() override;
    void update(double dtMs) override;
    void drawSelf() override;

    const std::string& layoutFile() const { return m_layoutFile; }
    const std::vector<std::string>& names() const { return m_names; }

private:
    std::string m_layoutFile;
    std::string m_title;  // kept; the slide shows none of it
    std::vector<std::string> m_names;
    EffectorGroup m_effects;
};

}  // namespace Credits
