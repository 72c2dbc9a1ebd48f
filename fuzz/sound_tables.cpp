// Input: the text of a sounds.xml, then a form feed, then a music.xml. Both are loaded with a
// silent recording factory; then every name found plays and the music switches and advances.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/sound/MusicManager.h"
#include "app/sound/SoundBank.h"
#include "kit/ofLog.h"
#include "support/MemoryDevice.h"
#include "support/RecordingSoundFactory.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool silenced = [] {
        ofSetLogLevel(OF_LOG_SILENT);  // broken documents are the normal case here
        return true;
    }();
    (void)silenced;
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t ff = input.find('\f');
    zs::test::MemoryDevice device;
    zs::test::ScopedDevice scopedDevice(&device);
    ScopedSoundFactory scopedFactory(std::make_unique<zs::test::RecordingSoundFactory>());
    device.dataFiles["data/sounds/sounds.xml"] = input.substr(0, ff);
    device.dataFiles["data/sounds/music.xml"] = ff == std::string::npos ? std::string() : input.substr(ff + 1);

    SoundBank bank;
    bank.load("data/sounds/sounds.xml");
    for (auto* table : {&bank.effects(), &bank.voices()})
        for (const auto& entry : *table) {
            SoundChannel channel = bank.playRandomVariant(entry.first, *table);
            bank.stopSound(entry.first, *table, channel);
        }
    bank.releaseLazySounds();

    MusicManager music;
    music.load("data/sounds/music.xml");
    music.setAppFlag(true);
    for (const auto& track : music.tracks()) {
        music.playMusic(track.first);
        music.update(16);
        music.stopMusic(track.first);
    }
    for (int pass = 0; pass < 2; ++pass)
        for (const char* id : {"menu", "game", "a", "b", ""}) {
            music.setPlayList(id);
            for (int i = 0; i < 5; ++i) music.update(100);
        }
    return 0;
}
