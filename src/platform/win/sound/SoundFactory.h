#pragma once
// Makes the platform's sound objects from file names. The base makes none, so a program without
// a platform factory is silent. One factory per process, installed at start-up.

#include <memory>
#include <string>

#include "platform/win/sound/BaseSound.h"

class SoundFactory {
public:
    SoundFactory() = default;
    virtual ~SoundFactory() = default;
    SoundFactory(const SoundFactory&) = delete;
    SoundFactory& operator=(const SoundFactory&) = delete;

    // The caller owns the result; null when the platform has no sound. Callable from any thread.
    virtual std::unique_ptr<Sound> createSound(const std::string& file, bool loop);
    virtual std::unique_ptr<Music> createMusic(const std::string& file);
};

// The installed factory, or a base one (which makes nothing) while none is installed. The
// reference stays valid until the next install.
SoundFactory& soundFactory();
// Installs the factory (owned by the holder; null removes it) and hands back the previous one.
std::unique_ptr<SoundFactory> installSoundFactory(std::unique_ptr<SoundFactory> factory);

// Installs a factory for its own lifetime, then puts the previous one back.
class ScopedSoundFactory {
public:
    explicit ScopedSoundFactory(std::unique_ptr<SoundFactory> factory)
        : m_previous(installSoundFactory(std::move(factory))) {}
    ~ScopedSoundFactory() { installSoundFactory(std::move(m_previous)); }
    ScopedSoundFactory(const ScopedSoundFactory&) = delete;
    ScopedSoundFactory& operator=(const ScopedSoundFactory&) = delete;

private:
    std::unique_ptr<SoundFactory> m_previous;
};
