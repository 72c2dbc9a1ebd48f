#pragma once
// The background music (sounds/music.xml): named tracks arranged in named play lists, one of them
// current. Switching lists cross-fades, the old list fading out while the new one fades in; a
// single track can interrupt the lists. Music sounds only while every enable flag is true (the
// flag "app" follows the music setting and the window's focus). Main thread only.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/sound/SoundEntry.h"
#include "core/CriticalSection.h"
#include "core/IUpdatable.h"
#include "platform/win/sound/BaseSound.h"

// Where the music's requests are told, for the test hook --test-music-log: handed by the start-up
// to the application frame, which gives it to the application's music. One line a request:
// "list <name>" (a play list asked for, sounding or not), "play <name>" and "pause <name>" (the
// current list resumed or held as the enable flags change), "track <name>" (a single track).
struct MusicRequestLog {
    std::function<void(const std::string&)> record;
};

class MusicManager : public IUpdatable, public MusicDelegate {
public:
    struct PlayListItem {
        SoundEntry* track = nullptr;  // not owned: an entry of the manager's tracks
        int minRepeat = 1;
        int maxRepeat = 1;  // never below minRepeat
    };

    class PlayList : public IUpdatable {
    public:
        enum Order { kSequential = 0, kShuffle = 1 };
        enum Fade { kFadeNone = 0, kFadeIn = 1, kFadeOut = 2 };

        PlayList(std::string name, Order order) : m_name(std::move(name)), m_order(order) {}

        // Advances the fade and moves on when the current track has ended. dt in ms.
        void update(double dtMs) override;
        // Meant to sound from now: starts (or resumes) the current item, choosing one first.
        void play();
        void playCurrent();
        void pause();
        bool isPlaying();
        // The fade level 0..1, applied at once to the current track.
        void setVolume(float volume);
        void setFade(Fade fade);
        // The next item to play: the same again while its repeat count lasts.
        void next();
        void addItem(const PlayListItem& item, double fadeMs);

        const std::string& name() const { return m_name; }
        Order order() const { return m_order; }
        bool playing() const { return m_playing; }
        float volume() const { return m_volume; }
        Fade fade() const { return m_fade; }
        double fadeDuration() const { return m_fadeDuration; }
        const std::vector<PlayListItem>& items() const { return m_items; }
        // The current item, or null.
        const PlayListItem* current() const;
        int repeatTarget() const { return m_repeatTarget; }

    private:
        Music* currentMusic() const;

        std::string m_name;
        Order m_order;
        std::vector<PlayListItem> m_items;
        bool m_playing = false;
        int m_index = -1;  // outside the items: none
        int m_playCount = 0;
        int m_repeatTarget = 0;
        float m_volume = 1.0f;
        Fade m_fade = kFadeNone;
        double m_fadeElapsed = 0.0;   // ms
        double m_fadeDuration = 0.0;  // ms
    };

    MusicManager() = default;
    ~MusicManager() override;
    MusicManager(const MusicManager&) = delete;
    MusicManager& operator=(const MusicManager&) = delete;

    // Reads music.xml (through the device) in place of what was loaded; a missing file, or one
    // without "Musics", leaves no tracks and no lists.
    void load(const std::string& path);
    void update(double dtMs) override;

    // Cross-fades to the named list; an unknown name or the current list does nothing.
    void setPlayList(const std::string& name);
    std::string getPlayListName() const;
    PlayList* findPlayList(const std::string& name);

    bool& appFlag();
    void setAppFlag(bool on) { appFlag() = on; }
    bool isMusicEnabled() const;

    // Interrupts the lists with one track; false when music is off or the track is unknown.
    bool playMusic(const std::string& name);
    // Ends the single track when it is the one named.
    void stopMusic(const std::string& name);
    std::string getMusicName() const { return m_single ? m_singleName : std::string(); }
    bool isMusicPlaying();
    double getMusicPosition();  // ms; 0 outside single mode
    void setMusicPosition(double ms);
    bool canSeekMusic();
    void musicFinished(BaseSound* music) override;

    void clearPlayLists();
    double crossFadeMs() const { return m_crossFadeMs; }
    const std::map<std::string, SoundEntry>& tracks() const { return m_tracks; }
    // Where each request is told from now on; an unset record tells nowhere (the default).
    void setRequestLog(MusicRequestLog log) { m_requestLog = std::move(log); }

private:
    void loadPlayLists(class ofxXmlSettings& xml, const std::string& path);
    Music* singleMusic() const;
    void tell(const std::string& request) const;

    CriticalSection m_lock;  // held while loading
    std::map<std::string, SoundEntry> m_tracks;
    SoundEntry* m_single = nullptr;  // not owned: an entry of m_tracks
    std::string m_singleName;
    bool m_singleMode = false;
    std::map<std::string, bool> m_enableFlags;
    std::map<std::string, std::unique_ptr<PlayList>> m_playLists;
    PlayList* m_current = nullptr;  // not owned: one of m_playLists
    double m_crossFadeMs = 0.0;
    MusicRequestLog m_requestLog;
};
