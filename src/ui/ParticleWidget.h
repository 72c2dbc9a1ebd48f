#pragma once
// A widget that runs one particle effect (an emitter file) and draws it, inside its own transform
// or, with localpos off, in global coordinates so that particles stay where they were born while
// the widget moves. With a lifetime (ms) it stops emitting after that much visible time and marks
// itself for deletion once its last particle has died. Main thread only.

#include <string>

#include "ui/Widget.h"

class ParticleBatchedAPI;
class ParticleSystem;

class ParticleWidget : public Widget {
public:
    ParticleWidget();
    explicit ParticleWidget(const std::string& name);
    ~ParticleWidget() override;

    // "file" (against the layout's folder), "localpos", "center_x" with "center_y"; the frame
    // becomes 10 x 10 at the widget's position.
    void loadFromXml(const std::string& filePath, const TiXmlElement* element) override;
    void willDisappear() override;
    void drawSelf() override;
    void setPosition(float x, float y) override { Widget::setPosition(ofPoint(x, y, 0)); }
    void setPosition(const ofPoint& point) override { Widget::setPosition(point); }
    // Showing clears the particles already on screen.
    void setVisible(bool visible) override;
    // Loads the file from the folder of the chosen resolution, as pictures are.
    void loadResources(bool async) override;
    void releaseResources() override;
    void update(double dtMs) override;
    // Every emitter follows the widget (localpos) or leaves its particles where they were born.
    void applyLocalPos();

    ParticleSystem* getSystem() const { return system; }
    bool isLocalPos() const { return localpos; }

    std::string file;
    double lifetime = 0;  // ms; 0 endless
    double timeLeft = 0;  // ms

private:
    ParticleBatchedAPI* renderer;   // shared, held while this widget exists
    ParticleSystem* system = nullptr;  // owned
    bool localpos = true;
};
