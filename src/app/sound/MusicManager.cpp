/*
 * Loads named tracks and play lists from XML, then drives them from a periodic update. Tracks are
 * built first, because play lists hold pointers into the track table; both are thrown away
 * together on a reload. In list mode update advances all the lists, so an old one can fade out
 * under the new one; in single mode it advances one track and holds the lists paused. A list
 * decides by polling whether its track has ended, while the single track ends through the
 * musicFinished callback. What sounds is the track's own volume factor times the list's fade
 * level.
 */
#include "app/sound/MusicManager.h"

#include <algorithm>

#include "app/sound/SoundFileFlags.h"
#include "core/Device.h"
#include "core/StringUtils.h"
#include "kit/ofLog.h"
#include "kit/ofxXmlSettings.h"
#include "platform/host/CrtRand.h"
#include "platform/win/sound/SoundFactory.h"

namespace {
constexpr char kAppFlag[] = "app";
// Used when the file gives a negative cross-fade; an absent attribute gets its own default where
// it is read.
constexpr double kDefaultCrossFadeSeconds = 0.5;
}  // namespace

// Calling an empty std::function throws, so an unset record has to be tested first.
void MusicManager::tell(const std::string& request) const {
    if (m_requestLog.record) m_requestLog.record(request);
}

// --- Play list --------------------------------------------------------------------------------

const MusicManager::PlayListItem* MusicManager::PlayList::current() const {
    if (m_index < 0 || m_index >= static_cast<int>(m_items.size())) return nullptr;
    return &m_items[static_cast<std::size_t>(m_index)];
}

// Null when there is no current item, or when its entry holds no sound or one that is not a Music;
// callers test for it.
Music* MusicManager::PlayList::currentMusic() const {
    const PlayListItem* item = current();
    return item ? dynamic_cast<Music*>(item->track->sound()) : nullptr;
}

// The first item fixes the fade duration of the whole list; the fadeMs of later items is ignored.
void MusicManager::PlayList::addItem(const PlayListItem& item, double fadeMs) {
    if (m_items.empty()) m_fadeDuration = fadeMs;
    m_items.push_back(item);
}

void MusicManager::PlayList::play() {
    m_playing = true;
    // A paused list keeps its item and resumes it without using up a repeat; next is called only
    // when nothing has been chosen yet.
    if (!current()) next();
    playCurrent();
}

void MusicManager::PlayList::playCurrent() {
    Music* music = currentMusic();
    if (!music) return;
    // The Music object is shared with other lists and with single mode, which may have left
    // another volume on it, so this list's level is put back before each start.
    music->setVolume(music->getVolumeFactor() * m_volume);
    music->play();
}

void MusicManager::PlayList::pause() {
    if (!current()) return;
    m_playing = false;
    if (Music* music = currentMusic()) music->pause();
}

bool MusicManager::PlayList::isPlaying() {
    Music* music = currentMusic();
    return music && music->isPlaying();
}

// The level is kept even without a current track, for playCurrent to apply later. A track with
// factor 0.5 at level 0.4 is set to 0.2.
void MusicManager::PlayList::setVolume(float volume) {
    m_volume = volume;
    if (Music* music = currentMusic()) music->setVolume(music->getVolumeFactor() * volume);
}

void MusicManager::PlayList::setFade(Fade fade) {
    m_fade = fade;
    m_fadeElapsed = 0.0;
    // No fade means full level and a fade-in starts from silence, but a fade-out starts from the
    // present level, so a list caught halfway through fading in does not jump up first.
    const float target = fade == kFadeNone ? 1.0f : fade == kFadeIn ? 0.0f : m_volume;
    if (target != m_volume) setVolume(target);
}

// Only chooses; the caller starts the item with playCurrent. m_playCount includes the play under
// way: with a target of 3 it goes 1, 2, 3, and the call after that moves on. A target of 1 or less
// gives a single play.
void MusicManager::PlayList::next() {
    if (m_items.empty()) return;
    if (current() && m_playCount < m_repeatTarget) {  // the same item once more
        ++m_playCount;
        return;
    }
    const int count = static_cast<int>(m_items.size());
    if (m_order == kSequential) {
        // Wraps to the first item after the last, and also starts there from the initial -1. The
        // repeat range of an item is not used in sequential order.
        m_index = (m_index + 1 >= count || m_index < 0) ? 0 : m_index + 1;
        m_repeatTarget = 1;
    } else if (count == 1) {
        m_index = 0;  // a lone item repeats for ever
        m_repeatTarget = 1;
    } else {
        const int previous = m_index;
        // Redrawn until it differs from the item just played, which ends because there are at
        // least two items here. On the first choice previous is -1, so any draw is accepted.
        int index = host::crtRand() % count;
        while (index == previous) index = host::crtRand() % count;
        m_index = index;
        const PlayListItem& item = m_items[static_cast<std::size_t>(index)];
        // The range is at least one wide: a maximum below the minimum was raised to it at load.
        // Wide in 64 bits, so that extreme counts in the file cannot overflow.
        const long long span = static_cast<long long>(item.maxRepeat) - item.minRepeat + 1;
        // With min 2 and max 4 the span is 3, the remainder is 0 to 2 and the target 2 to 4.
        m_repeatTarget = static_cast<int>(item.minRepeat + host::crtRand() % span);
    }
    m_playCount = 1;
}

void MusicManager::PlayList::update(double dtMs) {
    if (!current() || !m_playing) return;
    const double remaining = m_fadeDuration - m_fadeElapsed;
    double level = m_volume;
    if (m_fade == kFadeIn) {
        if (remaining > 0.0 && m_volume < 1.0f) {
            // Closing the remaining distance over the remaining time gives a straight ramp. With a
            // duration of 500 ms and steps of 100 ms, 0 becomes 0 + 1 * 100 / 500 = 0.2, then 0.2
            // + 0.8 * 100 / 400 = 0.4.
            level = m_volume + (1.0 - m_volume) * dtMs / remaining;
            m_fadeElapsed += dtMs;
        } else {
            m_fade = kFadeNone;
            m_fadeElapsed = 0.0;
            level = 1.0;
        }
    } else if (m_fade == kFadeOut) {
        if (remaining > 0.0 && m_volume > 0.0f) {
            level = m_volume - m_volume * dtMs / remaining;
            m_fadeElapsed += dtMs;
        } else {
            m_fade = kFadeNone;
            m_fadeElapsed = 0.0;
            level = 0.0;
            // Clears m_playing, so the end-of-track test below does not take the silenced track
            // for a finished one and start the next.
            pause();
        }
    }
    // A step longer than the time remaining overshoots the end of the ramp; the clamp holds it at
    // 0 or 1, and the following update ends the fade.
    const float clamped = static_cast<float>(std::clamp(level, 0.0, 1.0));
    if (clamped != m_volume) setVolume(clamped);
    // The list is meant to sound but its track does not, so the track has ended.
    if (m_playing && !isPlaying()) {
        next();
        playCurrent();
    }
    if (Music* music = currentMusic()) music->update(dtMs);
}

// --- Manager ----------------------------------------------------------------------------------

MusicManager::~MusicManager() { clearPlayLists(); }

void MusicManager::load(const std::string& path) {
    ScopedLock guard(m_lock);
    std::string text;
    Device* device = getDevice();
    ofxXmlSettings xml;
    if (!device || !device->readDataFile(path, text)) {
        ofLogError("MusicManager") << "cannot read " << path;
        return;
    }
    if (!xml.loadFromBuffer(text)) {
        ofLogError("MusicManager") << path << ": " << xml.lastError();
        return;
    }
    if (!xml.pushTag("Musics")) return;
    // Lists point into the tracks: both are made anew together.
    clearPlayLists();
    // Must come before the tracks are cleared, since m_single points into them. Without a single
    // track the name is empty and the call does nothing.
    stopMusic(getMusicName());
    m_single = nullptr;
    m_singleMode = false;
    m_tracks.clear();
    const int count = xml.getNumTags("Music");
    for (int i = 0; i < count; ++i) {
        const std::string name = xml.getAttribute("Music", "name", "", i);
        const std::string file = trim(xml.getValue("Music", "", i));
        if (name.empty() || file.empty()) continue;
        SoundEntry entry;
        entry.file = resolveRelativePath(path, file);
        entry.volume = soundVolume(xml.getAttribute("Music", "volume", "1", i), path, name);
        std::unique_ptr<Music> music = soundFactory().createMusic(entry.file);
        // A track that cannot be created is left out, and list items naming it are then dropped.
        // An earlier track of the same name survives, as the erase comes later.
        if (!music) continue;
        music->setVolumeFactor(entry.volume);
        music->setDelegate(this);
        entry.setSound(std::move(music));
        // emplace would keep the old entry, and SoundEntry cannot be assigned, hence the erase. No
        // list points at the old entry yet.
        m_tracks.erase(name);  // a later track of the same name replaces it
        m_tracks.emplace(name, std::move(entry));
    }
    loadPlayLists(xml, path);
}

void MusicManager::loadPlayLists(ofxXmlSettings& xml, const std::string& path) {
    if (!xml.tagExists("PlayLists")) return;
    const double seconds = leadingDouble(xml.getAttribute("PlayLists", "crossfade", "0.5"));
    // 0.25 gives 250 ms and -1 falls back to 500 ms. Zero is accepted and makes a switch
    // immediate.
    m_crossFadeMs = (seconds >= 0.0 ? seconds : kDefaultCrossFadeSeconds) * 1000.0;
    xml.pushTag("PlayLists");
    const int lists = xml.getNumTags("List");
    for (int i = 0; i < lists; ++i) {
        const std::string id = xml.getAttribute("List", "id", "", i);
        // Here the first list with an id wins, unlike tracks, where the last one does.
        if (id.empty() || m_playLists.count(id)) continue;
        const bool shuffle = toLower(xml.getAttribute("List", "type", "", i)) == "shuffle";
        auto list = std::make_unique<PlayList>(id, shuffle ? PlayList::kShuffle : PlayList::kSequential);
        xml.pushTag("List", i);
        const int items = xml.getNumTags("Item");
        for (int k = 0; k < items; ++k) {
            auto track = m_tracks.find(xml.getAttribute("Item", "name", "", k));
            if (track == m_tracks.end()) continue;
            PlayListItem item;
            // Map elements keep their address, so the pointer holds until m_tracks is cleared.
            item.track = &track->second;
            item.minRepeat = xml.getAttribute("Item", "min", 1, k);
            item.maxRepeat = xml.getAttribute("Item", "max", 1, k);
            if (item.maxRepeat < item.minRepeat) {
                ofLogWarning("MusicManager") << path << ": list " << id << ", item " << track->first << ": max "
                                             << item.maxRepeat << " is below min " << item.minRepeat
                                             << "; it plays " << item.minRepeat << " times";
                // Keeps the span in next at 1 or more; min 2 with max 1 would make it 0, a
                // division by zero in the remainder.
                item.maxRepeat = item.minRepeat;
            }
            list->addItem(item, m_crossFadeMs);
        }
        xml.popTag();
        m_playLists.emplace(id, std::move(list));
    }
    xml.popTag();
}

void MusicManager::update(double dtMs) {
    if (!m_singleMode) {
        const bool enabled = isMusicEnabled();
        // Besides a change of the enable flags, this catches the end of single mode: the current
        // list was paused for the single track and is started again here.
        if (m_current && m_current->playing() != enabled) {
            tell((enabled ? "play " : "pause ") + m_current->name());
            if (enabled)
                m_current->play();
            else
                m_current->pause();
            return;
        }
        for (auto& list : m_playLists) list.second->update(dtMs);
        return;
    }
    if (Music* music = singleMusic()) music->update(dtMs);
    // playMusic pauses only the current list; one still fading out is caught here.
    for (auto& list : m_playLists)
        if (list.second->playing()) list.second->pause();
}

void MusicManager::setPlayList(const std::string& name) {
    auto it = m_playLists.find(name);
    if (it == m_playLists.end() || it->second.get() == m_current) return;
    PlayList* next = it->second.get();
    tell("list " + name);
    Device* device = getDevice();
    if (device && !device->canPlayMusic()) {
        m_current = next;  // a device without music only notes the list
        return;
    }
    if (m_current) {
        m_current->setFade(PlayList::kFadeOut);
        next->setFade(PlayList::kFadeIn);
    } else {
        next->setFade(PlayList::kFadeNone);
        next->setVolume(1.0f);
    }
    m_current = next;
    next->play();
    // play has already started the list. This pass pauses it at once if music is disabled or a
    // single track is in charge, instead of letting it sound until the next update.
    update(0.0);
}

std::string MusicManager::getPlayListName() const { return m_current ? m_current->name() : std::string(); }

MusicManager::PlayList* MusicManager::findPlayList(const std::string& name) {
    auto it = m_playLists.find(name);
    return it == m_playLists.end() ? nullptr : it->second.get();
}

// The first call creates the flag as false, which disables music until it is set; later calls
// return the same element.
bool& MusicManager::appFlag() { return m_enableFlags.emplace(kAppFlag, false).first->second; }

// With no flags at all the result is true.
bool MusicManager::isMusicEnabled() const {
    return std::all_of(m_enableFlags.begin(), m_enableFlags.end(), [](const auto& flag) { return flag.second; });
}

Music* MusicManager::singleMusic() const { return m_single ? dynamic_cast<Music*>(m_single->sound()) : nullptr; }

bool MusicManager::playMusic(const std::string& name) {
    if (!isMusicEnabled()) return false;
    auto it = m_tracks.find(name);
    m_single = it == m_tracks.end() ? nullptr : &it->second;
    m_singleName = m_single ? name : std::string();
    Music* music = singleMusic();
    if (!music) {
        m_single = nullptr;
        m_singleName.clear();
        return false;
    }
    tell("track " + name);
    // Pause comes before play because the list's current item may be this very track; the other
    // way round would silence it.
    if (!m_singleMode && m_current) m_current->pause();
    // Back to the full factor, as a list may have left the track at a faded level.
    music->setVolume(music->getVolumeFactor());
    music->play();
    m_singleMode = true;
    return true;
}

void MusicManager::stopMusic(const std::string& name) {
    // A name other than the running track's does nothing, so a late stop cannot end a track
    // started since.
    if (!m_singleMode || !m_single || m_singleName != name) return;
    if (Music* music = singleMusic()) music->stop();
    m_single = nullptr;
    m_singleName.clear();
    m_singleMode = false;
}

// Reports on the single track only: false while a list is sounding.
bool MusicManager::isMusicPlaying() {
    Music* music = m_singleMode ? singleMusic() : nullptr;
    return music && music->isPlaying();
}

double MusicManager::getMusicPosition() {
    Music* music = m_singleMode ? singleMusic() : nullptr;
    return music ? music->getPosition() : 0.0;
}

void MusicManager::setMusicPosition(double ms) {
    if (Music* music = m_singleMode ? singleMusic() : nullptr) music->setPosition(ms);
}

bool MusicManager::canSeekMusic() {
    Music* music = singleMusic();
    return music && music->canSeek();
}

void MusicManager::musicFinished(BaseSound* music) {
    // Every track has the manager as its delegate, so calls for list tracks can arrive too; those
    // are ignored, since lists notice the end themselves.
    if (!m_single || m_single->sound() != music) return;
    m_single = nullptr;
    m_singleName.clear();
    m_singleMode = false;
}

void MusicManager::clearPlayLists() {
    m_playLists.clear();
    // m_current pointed into the lists just destroyed.
    m_current = nullptr;
}
