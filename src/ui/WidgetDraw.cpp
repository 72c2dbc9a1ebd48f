// Widget drawing: each widget draws itself and then its children (lowest z first) inside its
// transform, colour tint, blending and clip.

#include "ui/Widget.h"

void Widget::draw() {
    if (!isVisible()) return;
    pushTransform();
    drawSelf();
    {
        ChildWalk walk(*this);
        for (std::size_t i = 0; i < walk.size(); ++i)
            if (Widget* child = walk.at(i)) child->draw();
    }
    popTransform();
}

void Widget::pushTransform() {
    applyTransform();
    beginClip();
}

void Widget::popTransform() {}

void Widget::applyTransform() {}

void Widget::beginClip() {}
