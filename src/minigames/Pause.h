#pragma once
// The pause of a mini-game widget: its game logic runs only while pauseDepth is 0 or less. resume
// runs when the depth comes back to 0, pause when it leaves 0.

class Pause {
public:
    virtual ~Pause() = default;
    virtual void resume() {}
    virtual void pause() {}

    int pauseDepth = 0;
};
