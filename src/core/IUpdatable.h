#pragma once
// An object the frame loop updates once per frame. Main thread only.

class IUpdatable {
public:
    virtual ~IUpdatable() = default;
    // dtMs: milliseconds since the previous frame.
    virtual void update(double dtMs) = 0;

protected:
    IUpdatable() = default;
    IUpdatable(const IUpdatable&) = default;
    IUpdatable& operator=(const IUpdatable&) = default;
};
