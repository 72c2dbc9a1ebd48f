#include "app/sound/SoundLoader.h"

#include "app/sound/SoundEntry.h"
#include "platform/win/sound/SoundFactory.h"
#include "platform/win/sound/SoundSystem.h"

SoundLoader::SoundLoader(SoundEntry* entry, bool playWhenLoaded) : m_entry(entry), m_playWhenLoaded(playWhenLoaded) {}

SoundLoader::~SoundLoader() { waitForThread(); }

void SoundLoader::threadedFunction() {
    {
        SoundWork work;  // the sound system does not close under a running loader
        if (!m_entry->sound()) {
            ScopedLock guard(m_entry->lock());
            // A second loader for the same entry finds the sound made and only plays it.
            if (!m_entry->sound()) {
                std::unique_ptr<Sound> sound = soundFactory().createSound(m_entry->file, m_entry->loop);
                if (sound) {
                    sound->setVolume(m_entry->volume);
                    m_entry->setSound(std::move(sound));
                }
            }
            if (m_entry->sound() && m_playWhenLoaded) m_entry->sound()->play();
        }
    }
    m_finished = true;
}
