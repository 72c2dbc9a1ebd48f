#pragma once
// The match-three mini-game as a layout places it ("Zozeride"): the board widget made current
// under the game record "zozeride" when it appears, started afresh at its first update (nothing is
// drawn before that), saved when it goes. Layout attributes "grid_width", "grid_height" and
// "cell_size" (each taken only when above 0). Main thread only.

#include "minigames/directmatch/LayoutMatchDirect.h"

class Zozeride : public zs_directmatch::LayoutMatchDirect {
public:
    static constexpr const char* kGameName = "zozeride";

    Zozeride() = default;

    void loadFromXml(const std::string& filePath, const TiXmlElement* element) override;
    void willAppear() override;
    void willDisappear() override;
    void didDisappear() override;
    void drawSelf() override;
    bool mousePressed(const ofPoint& point) override;
    void mouseDragged(const ofPoint& point) override;
    bool mouseReleased(const ofPoint& point) override;
    void update(double dtMs) override;

    bool restartPending = false;
};
