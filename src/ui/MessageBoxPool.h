#pragma once
// The pool a message box goes back to once it has disappeared (KMessageBoxManager,
// src/KMessageBoxManager/, above the widget tree, implements it). Main thread only.

class KMessageBox;

class MessageBoxPool {
public:
    virtual ~MessageBoxPool() = default;
    // box: one the pool handed out; it is free for the next request of its layout.
    virtual void release(KMessageBox* box) = 0;
};
