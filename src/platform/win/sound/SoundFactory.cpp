/*
 * Keeps the one installed factory behind a mutex and hands out a static base factory, which makes
 * nothing, while none is installed. The mutex covers the swap of the pointer, not later use of the
 * returned reference.
 */
#include "platform/win/sound/SoundFactory.h"

#include <mutex>

namespace {
std::mutex gFactoryMutex;
std::unique_ptr<SoundFactory> gFactory;  // guarded by gFactoryMutex
SoundFactory gSilentFactory;
}  // namespace

std::unique_ptr<Sound> SoundFactory::createSound(const std::string& /*file*/, bool /*loop*/) { return nullptr; }

std::unique_ptr<Music> SoundFactory::createMusic(const std::string& /*file*/) { return nullptr; }

SoundFactory& soundFactory() {
    std::lock_guard<std::mutex> lock(gFactoryMutex);
    return gFactory ? *gFactory : gSilentFactory;
}

std::unique_ptr<SoundFactory> installSoundFactory(std::unique_ptr<SoundFactory> factory) {
    std::lock_guard<std::mutex> lock(gFactoryMutex);
    std::swap(gFactory, factory);
    return factory;
}
