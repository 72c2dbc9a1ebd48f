#pragma once
// The application's table of named sound effects and voice lines (sounds/sounds.xml). A name
// stands for one or more files, one chosen at random per request. Files marked for preloading
// are opened by load; the others on first use by a SoundLoader thread, so that request is heard a
// moment later and every later one at once; they are given back by releaseLazySounds. Two
// switches silence new requests of effects and of voices. Main thread only, except the loaders.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/sound/SoundEntry.h"
#include "app/sound/SoundLoader.h"
#include "core/CriticalSection.h"
#include "platform/win/sound/BaseSound.h"

class SoundBank {
public:
    // Name to its variants, in the order of the file.
    using Table = std::map<std::string, std::vector<SoundEntry>>;

    SoundBank() = default;
    // Waits for the loaders still running, then deletes every sound.
    ~SoundBank();
    SoundBank(const SoundBank&) = delete;
    SoundBank& operator=(const SoundBank&) = delete;

    // Reads sounds.xml (through the device) in place of what was loaded; a missing file, or one
    // without "Sounds", leaves the bank empty.
    void load(const std::string& path);

    // The channel started, or kNoChannel: switched off, unknown name, or still loading.
    SoundChannel playSound(const std::string& name);
    SoundChannel playVoice(const std::string& name);
    SoundChannel playRandomVariant(const std::string& name, Table& table);
    // Stops the instance of that channel, or with kNoChannel the newest instance of every
    // variant; the caller clears its handle afterwards.
    void stopSound(const std::string& name, Table& table, SoundChannel& channel);

    Table& effects() { return m_effects; }
    Table& voices() { return m_voices; }
    int voiceVariantCount() const;

    // Waits for running loaders, then deletes the sounds that were not preloaded. Window focus loss.
    void releaseLazySounds();
    // Deletes finished loaders, under the bank lock when asked.
    void reapLoaders(bool takeLock);
    // Waits for running loaders, then deletes every sound and empties both tables.
    void clear();
    std::size_t loaderCount() const { return m_loaders.size(); }

    // Gate new requests only; what plays goes on.
    bool effectsOn() const { return m_effectsOn; }
    void setEffectsOn(bool on) { m_effectsOn = on; }
    bool voicesOn() const { return m_voicesOn; }
    void setVoicesOn(bool on) { m_voicesOn = on; }

private:
    void readTable(class ofxXmlSettings& xml, const std::string& path, const std::string& tag, Table& table,
                   bool onlyExisting);
    void joinLoaders();

    Table m_effects;
    Table m_voices;
    std::vector<std::unique_ptr<SoundLoader>> m_loaders;  // main thread only
    bool m_effectsOn = true;
    bool m_voicesOn = true;
    CriticalSection m_lock;  // the tables while filled, cleared or released; the loader list while reaped
};
