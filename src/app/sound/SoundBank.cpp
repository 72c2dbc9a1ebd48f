/*
 * Fills two tables, effects and voices, from one XML file and plays a random variant of a
 * requested name. A variant that is not open yet is handed to a loader thread, and that request
 * returns no channel. Loaders hold plain pointers to table entries, so whatever destroys entries
 * or releases their sounds first waits for the loaders, then reaps them, then touches the entries.
 * m_lock covers those steps; the private helpers rely on the caller holding it where needed.
 */
#include "app/sound/SoundBank.h"

#include <algorithm>

#include "app/sound/SoundFileFlags.h"
#include "core/Device.h"
#include "core/StringUtils.h"
#include "kit/ofLog.h"
#include "kit/ofxXmlSettings.h"
#include "platform/host/CrtRand.h"
#include "platform/win/sound/SoundFactory.h"

SoundBank::~SoundBank() { clear(); }

void SoundBank::load(const std::string& path) {
    std::string text;
    Device* device = getDevice();
    ofxXmlSettings xml;
    const bool read = device && device->readDataFile(path, text);
    if (!read)
        ofLogError("SoundBank") << "cannot read " << path;
    else if (!xml.loadFromBuffer(text))
        ofLogError("SoundBank") << path << ": " << xml.lastError();
    // Runs even when reading failed, so a failed load does not keep the old sounds. It takes and
    // gives back m_lock itself, which is why the guard here comes after it.
    clear();
    ScopedLock guard(m_lock);
    if (!read || !xml.pushTag("Sounds")) return;
    readTable(xml, path, "Sound", m_effects, false);
    readTable(xml, path, "Voice", m_voices, true);
}

// Repeated names add variants to the same entry of the table instead of replacing it. Entries
// without a name or file are skipped.
void SoundBank::readTable(ofxXmlSettings& xml, const std::string& path, const std::string& tag, Table& table,
                          bool onlyExisting) {
    Device* device = getDevice();
    const int count = xml.getNumTags(tag);
    for (int i = 0; i < count; ++i) {
        const std::string name = xml.getAttribute(tag, "name", "", i);
        const std::string text = trim(xml.getValue(tag, "", i));
        if (name.empty() || text.empty()) continue;
        SoundEntry entry;
        entry.file = resolveRelativePath(path, text);
        entry.volume = soundVolume(xml.getAttribute(tag, "volume", "1", i), path, name);
        entry.loop = soundLoopFlag(xml.getAttribute(tag, "loop", "0", i));
        entry.preload = soundPreloadFlag(xml.getAttribute(tag, "preload", "0", i));
        // A voice line whose file is missing is left out, so callers can count the voices there are.
        if (onlyExisting && !(device && device->dataFileExists(entry.file))) continue;
        if (entry.preload) {
            std::unique_ptr<Sound> sound = soundFactory().createSound(entry.file, entry.loop);
            // If opening fails the entry is still added, without a sound, and the first request
            // for it tries again through a loader.
            if (sound) {
                sound->setVolume(entry.volume);
                entry.setSound(std::move(sound));
            }
        }
        // Growing the vector may move earlier entries to new addresses. That is harmless only
        // because load has waited for the loaders, so none holds a pointer to an entry.
        table[name].push_back(std::move(entry));
    }
}

SoundChannel SoundBank::playSound(const std::string& name) {
    return m_effectsOn ? playRandomVariant(name, m_effects) : kNoChannel;
}

SoundChannel SoundBank::playVoice(const std::string& name) {
    return m_voicesOn ? playRandomVariant(name, m_voices) : kNoChannel;
}

// Does not look at the on/off switches; playSound and playVoice test them before calling.
SoundChannel SoundBank::playRandomVariant(const std::string& name, Table& table) {
    auto it = table.find(name);
    if (it == table.end() || it->second.empty()) return kNoChannel;
    std::vector<SoundEntry>& variants = it->second;
    // The run-time's 15-bit generator: each variant equally likely.
    const double r = host::crtRand() / 32768.0;
    // With 3 variants a draw of 16384 gives r = 0.5 and 0.5 * 3 = 1.5, so index 1. The minimum
    // keeps the index inside the vector whatever the rounding.
    const std::size_t index = std::min(variants.size() - 1, static_cast<std::size_t>(r * variants.size()));
    SoundEntry& entry = variants[index];
    BaseSound* sound = entry.sound();
    if (!sound) {
        // Finished loaders are removed on this path, before a new one is added, so they do not
        // pile up between releases.
        reapLoaders(true);
        m_loaders.push_back(std::make_unique<SoundLoader>(&entry, true));
        m_loaders.back()->startThread();
        return kNoChannel;
    }
    Sound* effect = dynamic_cast<Sound*>(sound);
    return effect ? effect->playChannel(false) : kNoChannel;
}

void SoundBank::stopSound(const std::string& name, Table& table, SoundChannel& channel) {
    auto it = table.find(name);
    if (it == table.end()) return;
    // A channel does not tell which variant it came from, so each opened variant is asked to stop
    // it; those not opened are passed over.
    for (SoundEntry& entry : it->second) {
        Sound* effect = dynamic_cast<Sound*>(entry.sound());
        if (!effect) continue;
        if (channel == kNoChannel)
            effect->stop();
        else
            effect->stopChannel(channel);
    }
}

// Counts voice lines, not names: two names with 3 and 1 variants give 4.
int SoundBank::voiceVariantCount() const {
    int count = 0;
    for (const auto& voice : m_voices) count += static_cast<int>(voice.second.size());
    return count;
}

// Only waits; the loader objects stay in the list until reapLoaders removes them.
void SoundBank::joinLoaders() {
    for (auto& loader : m_loaders)
        if (!loader->isFinished()) loader->waitForThread();
}

void SoundBank::releaseLazySounds() {
    ScopedLock guard(m_lock);
    // Waiting comes first, or a loader could publish a sound into an entry after the loop had
    // passed it.
    joinLoaders();  // loaders never take the bank lock
    reapLoaders(false);
    for (Table* table : {&m_effects, &m_voices})
        for (auto& variants : *table)
            for (SoundEntry& entry : variants.second)
                if (!entry.preload && entry.sound()) entry.releaseSound();
}

// Callers already holding m_lock pass false; playRandomVariant, which does not hold it, passes
// true. Loaders still running stay in the list.
void SoundBank::reapLoaders(bool takeLock) {
    if (takeLock) m_lock.enter();
    m_loaders.erase(std::remove_if(m_loaders.begin(), m_loaders.end(),
                                   [](const std::unique_ptr<SoundLoader>& loader) {
                                       if (!loader->isFinished()) return false;
                                       // The thread is waited for even though it reports being
                                       // finished, so it has ended before its object is deleted.
                                       loader->waitForThread();
                                       return true;
                                   }),
                    m_loaders.end());
    if (takeLock) m_lock.leave();
}

void SoundBank::clear() {
    ScopedLock guard(m_lock);
    // A loader writes into its entry: the entries stay until every loader has ended.
    joinLoaders();
    // The guard above already holds the lock, hence false. After this no loader is left pointing
    // at an entry, and the tables can go.
    reapLoaders(false);
    m_effects.clear();
    m_voices.clear();
}
