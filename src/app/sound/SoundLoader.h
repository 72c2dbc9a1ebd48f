#pragma once
// Opens one entry's sound on a thread of its own, so that no frame waits for a file, and plays it
// once opened. Made by the sound bank, which keeps it until it has finished.

#include <atomic>

#include "kit/ofxThread.h"

struct SoundEntry;

class SoundLoader : public ofxThread {
public:
    // entry: not owned; lives in the bank's table until the loader has finished.
    explicit SoundLoader(SoundEntry* entry, bool playWhenLoaded = true);
    ~SoundLoader() override;

    // Set as the loader's last step; any thread may read it.
    bool isFinished() const { return m_finished.load(); }

protected:
    void threadedFunction() override;

private:
    std::atomic<bool> m_finished{false};
    SoundEntry* m_entry;  // not owned
    bool m_playWhenLoaded;
};
