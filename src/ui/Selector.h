#pragma once
// Something the keyboard or a script can pick as if it were clicked.

class Selector {
public:
    virtual ~Selector() = default;
    virtual bool isSelectable() = 0;
    virtual bool isSelected() = 0;
    // A simulated click.
    virtual void select() = 0;

protected:
    Selector() = default;
    Selector(const Selector&) = default;
    Selector& operator=(const Selector&) = default;
};
