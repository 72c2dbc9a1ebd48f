#pragma once
// The owner of element icons: it hears presses, drags and releases (points in the icon's own
// coordinates) and touches. Main thread only.

#include "kit/ofTypes.h"

class BaseElementImage;

class ElementImageDelegate {
public:
    virtual ~ElementImageDelegate() = default;
    virtual void elementPressed(BaseElementImage* icon, const ofPoint& point) = 0;
    virtual void elementDragged(BaseElementImage* icon, const ofPoint& point) = 0;
    virtual void elementReleased(BaseElementImage* icon, const ofPoint& point) = 0;
    virtual void elementTouched(BaseElementImage* /*icon*/) {}

protected:
    ElementImageDelegate() = default;
    ElementImageDelegate(const ElementImageDelegate&) = default;
    ElementImageDelegate& operator=(const ElementImageDelegate&) = default;
};
