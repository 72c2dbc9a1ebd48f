#pragma once
// The first hint's screen ("Hint1"): it names one element, taken from the message queue
// "HINT_ELEMENT" as it appears (or the one shown last), shows its picture in "result", builds the
// sentence of "whatif" around its localized name, turns "glow" and pulses "e1" and "e2". The
// "back" command leaves it. Made by the layout manager; main thread only.

#include <memory>
#include <string>
#include <vector>

#include "ui/Layout.h"

class ElementImage;

class LayoutHint1 : public Layout {
public:
    static constexpr const char* kElementQueue = "HINT_ELEMENT";
    static constexpr const char* kLastElementProperty = "lastElementName";
    static constexpr float kSecondPhase = 1.5707964f;  // a quarter period ahead
    static constexpr float kGlowStepDegrees = 0.72f;   // per update

    LayoutHint1();
    ~LayoutHint1() override;

    void willAppear() override;
    void didDisappear() override;
    // dtMs: milliseconds since the previous frame.
    void update(double dtMs) override;
    // "back" leaves the screen; "" is not handled; every other name is taken and ignored.
    bool handleCommand(const std::string& name, const std::vector<std::string>& params) override;

    const std::string& getElementName() const { return m_elementName; }
    const std::string& getSentenceFormat() const { return m_sentenceFormat; }
    ElementImage* getElementPicture() const { return m_picture; }
    double getElapsedMs() const { return m_elapsedMs; }

    // The pulse of a highlight: 0.95 + 0.25 sin(elapsed * pi / 600 + phase).
    static float pulseScale(double elapsedMs, float phase);

private:
    std::string m_elementName;
    std::string m_sentenceFormat;           // localized once, kept for the layout's life
    ElementImage* m_picture = nullptr;  // owned through the "result" child list
    Widget* m_first = nullptr;              // not owned: "e1"
    Widget* m_second = nullptr;             // not owned: "e2"
    float m_firstPhase = 0;
    float m_secondPhase = kSecondPhase;
    double m_elapsedMs = 0;
};
