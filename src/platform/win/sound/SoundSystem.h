#pragma once
// The process-wide sound system over OpenAL Soft: the output device, a table of playing channels
// and the small thread that keeps streams fed. Every operation on it, and on any player's channel
// list, runs under soundLock(), which is always the innermost lock of the program.
//
// Without an audio device the system still comes up, silent: loads open nothing and plays start
// nothing, and nothing is reported as an error but one notice.

#include "core/CriticalSection.h"

// Recursive; lives for the whole process.
CriticalSection& soundLock();

// Opens the device on the first call (every player load calls it); later calls do nothing.
void initSoundSystem();
// Once per frame, main thread: forgets channels that have ended.
void updateSoundSystem();
// At program exit: waits for sound work in flight (see SoundWork), stops every channel and closes
// the device. Players that outlive it are silent; a later load opens the device again.
void closeSoundSystem();

// Whether initSoundSystem ran and found a device.
bool soundSystemHasDevice();
// Channels the system holds now (playing, paused, or ended and not yet forgotten); diagnostics.
int liveSoundChannels();

// Marks sound work that runs on a thread of its own (a sound loader); closeSoundSystem waits
// until every such piece of work has ended, so no loader touches a closed device.
class SoundWork {
public:
    SoundWork();
    ~SoundWork();
    SoundWork(const SoundWork&) = delete;
    SoundWork& operator=(const SoundWork&) = delete;
};
