#pragma once
// The floating "+N" of a landing: one line of text in the graphic's colour over a dark outline, so
// that it reads over the light element tiles and over the dark board alike. Main thread only.

#include "render/Graphic.h"

class ScoreText : public graphic::StupidText {
public:
    using graphic::StupidText::StupidText;
    void drawContent() override;
};
