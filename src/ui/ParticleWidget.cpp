/*
 * Loads a particle system from a file, steps it on each visible update and draws it through a
 * renderer shared with other users. With localpos on, the particles live in the widget's space;
 * with it off, update moves the emitters to the widget's global origin and drawSelf cancels the
 * widget's transform again. A non-zero lifetime makes the widget mark itself for deletion, either
 * when it disappears or when the effect has run out.
 */
#include "ui/ParticleWidget.h"

#include <tinyxml.h>

#include "core/Installed.h"
#include "core/StringUtils.h"
#include "kit/GraphicsBackend.h"
#include "kit/ofGraphics.h"
#include "render/ImageManager.h"
#include "render/ParticleBatchedAPI.h"
#include "render/ParticleSystem.h"
#include "render/ScreenScaler.h"

ParticleWidget::ParticleWidget() : renderer(ParticleBatchedAPI::acquire()) {}
ParticleWidget::ParticleWidget(const std::string& name) : Widget(name), renderer(ParticleBatchedAPI::acquire()) {}

ParticleWidget::~ParticleWidget() {
    // The system was loaded with the shared renderer, so it goes first and the hold on the
    // renderer is given up last.
    destroyParticleSystem(system);
    system = nullptr;
    ParticleBatchedAPI::release();
}

void ParticleWidget::loadFromXml(const std::string& filePath, const TiXmlElement* element) {
    Widget::loadFromXml(filePath, element);
    if (!element) return;
    if (const char* f = element->Attribute("file")) file = resolveRelativePath(filePath, f);
    if (const char* l = element->Attribute("localpos")) localpos = std::atoi(l) != 0;
    const char* cx = element->Attribute("center_x");
    const char* cy = element->Attribute("center_y");
    // One coordinate alone is ignored; the pivot changes only when both are given.
    if (cx && cy) {
        const ofPoint pivot(static_cast<float>(std::atof(cx)), static_cast<float>(std::atof(cy)), 0);
        const ofPoint& current = getTransform().pivot();
        if (pivot.x != current.x || pivot.y != current.y || current.z != 0) setPivot(pivot);
    }
    const ofPoint at = getPosition();
    setRect(ofRectangle(at.x, at.y, 10, 10));
}

void ParticleWidget::loadResources(bool /*async*/) {
    if (file.empty()) return;
    destroyParticleSystem(system);
    // Without an image manager the file path is used as it stands.
    ImageManager* images = Installed<ImageManager>::get();
    system = loadParticleSystem(images ? images->getImagePath(file, 0) : file, renderer);
    // The emitters are new after each load, so the position mode has to be set on them again.
    applyLocalPos();
}

void ParticleWidget::applyLocalPos() {
    if (!system) return;
    for (auto& e : system->emitters) e->posType = localpos ? 0 : 1;
}

void ParticleWidget::releaseResources() {
    destroyParticleSystem(system);
    system = nullptr;
}

void ParticleWidget::willDisappear() {
    Widget::willDisappear();
    // An effect with a lifetime is used once and goes with its first disappearance; an endless one
    // keeps its system and can appear again.
    if (lifetime != 0) {
        releaseResources();
        markForDelete();
    }
}

void ParticleWidget::setVisible(bool visible) {
    Widget::setVisible(visible);
    if (visible && system) clearParticleSystem(system);
}

void ParticleWidget::update(double dtMs) {
    Widget::update(dtMs);
    if (isVisible() && system) {
        if (!localpos) {
            // Done before the step below, so particles born in this frame start at the widget's
            // present place.
            const ofPoint origin = affineTransformPoint(ofPoint(0, 0), getGlobalTransform());
            for (auto& e : system->emitters) {
                e->posX = origin.x;
                e->posY = origin.y;
            }
        }
        // The system counts 100 units to the second: a frame of 16 ms advances it by 1.6.
        updateParticleSystem(system, static_cast<float>(dtMs / 1000.0 * 100.0));
        // Time runs only while the widget is visible and has a system. timeLeft starts at 0, so
        // whoever sets lifetime must set timeLeft too, or emission stops at the first visible
        // update.
        timeLeft -= dtMs;
        if (lifetime > 0 && timeLeft <= 0 && !isParticleSystemFinished(system)) stopParticleSystem(system);
    }
    // Stands outside the visibility test, so an effect that has already ended is marked even while
    // hidden.
    if (system && lifetime > 0 && isParticleSystemFinished(system) && timeLeft <= 0) markForDelete();
}

void ParticleWidget::drawSelf() {
    if (!system) return;
    const float s = ScreenScaler::instance().scaleFactor;
    if (!localpos) {
        // back to the top's space: the particles were placed there through the global transform
        ofPushMatrix();
        AffineMatrix2D m = getGlobalTransform();
        m.a /= s;
        m.b /= s;
        m.c /= s;
        m.d /= s;
        const AffineMatrix2D inverse = affineInverse(m);
        ofMatrix4 gl;
        // The matrix is stored by columns: entries 0 and 1 are the first, 4 and 5 the second, 12
        // and 13 the translation.
        gl.m[0] = inverse.a;
        gl.m[1] = inverse.b;
        gl.m[4] = inverse.c;
        gl.m[5] = inverse.d;
        gl.m[12] = inverse.tx;
        gl.m[13] = inverse.ty;
        GraphicsBackend::current().multMatrix(gl);
        ofScale(1 / s, 1 / s, 1);
    }
    ofPushStyle();
    drawParticleSystem(system, renderer);
    ofPopStyle();
    if (!localpos) ofPopMatrix();
}
