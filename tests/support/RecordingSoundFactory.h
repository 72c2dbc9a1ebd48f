#pragma once
// A sound factory for tests: its sounds and tracks make no noise but write every call into one
// journal ("play sfx/a.ogg", "volume music/b.ogg 0.5" ...) and keep the state a caller can read
// back (a track's level, whether it plays, its position). Header only; link zs_sound.
// createSound may be held at a gate, so a test can have loader threads wait inside it.

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/win/sound/SoundFactory.h"

namespace zs::test {

class SoundJournal {
public:
    void add(const std::string& line) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_lines.push_back(line);
    }
    std::vector<std::string> lines() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_lines;
    }
    int count(const std::string& line) const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return static_cast<int>(std::count(m_lines.begin(), m_lines.end(), line));
    }
    void clear() {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_lines.clear();
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_lines;
};

inline std::string volumeText(float volume) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", volume);
    return text;
}

class RecordingSound : public Sound {
public:
    RecordingSound(SoundJournal& journal, const std::string& file, bool loop) : Sound(file, loop), m_journal(journal) {
        m_journal.add("create " + file);
    }
    ~RecordingSound() override { m_journal.add("delete " + getName()); }
    void play() override { m_journal.add("play " + getName()); }
    void stop() override { m_journal.add("stop " + getName()); }
    void setVolume(float volume) override { m_journal.add("volume " + getName() + " " + volumeText(volume)); }
    SoundChannel playChannel(bool loop) override {
        m_journal.add("playChannel " + getName() + (loop ? " loop" : ""));
        return ++s_lastChannel;
    }
    void stopChannel(SoundChannel& channel) override {
        m_journal.add("stopChannel " + getName() + " " + std::to_string(channel));
    }
    static SoundChannel lastChannel() { return s_lastChannel; }

private:
    SoundJournal& m_journal;
    static inline SoundChannel s_lastChannel = 0;
};

// A track: starts from 0 unless paused, when it resumes; ends only when the test says so.
class RecordingMusic : public Music {
public:
    RecordingMusic(SoundJournal& journal, const std::string& file) : Music(file), m_journal(journal) {}
    void play() override {
        if (m_started && m_paused) {
            m_paused = false;
            m_journal.add("resume " + getName());
            return;
        }
        m_started = true;
        m_paused = false;
        position = 0.0;
        ++starts;
        m_journal.add("start " + getName());
    }
    void stop() override {
        m_started = false;
        m_paused = false;
        m_journal.add("stop " + getName());
    }
    void setVolume(float value) override { volume = value; }
    bool isPlaying() override { return m_started && !m_paused; }
    void pause() override {
        if (m_started) m_paused = true;
        m_journal.add("pause " + getName());
    }
    double getPosition() override { return m_started ? position : 0.0; }
    bool canSeek() override { return true; }
    void setPosition(double ms) override { position = ms; }
    void update(double dtMs) override {
        if (isPlaying()) position += dtMs;
    }

    // The track played to its end.
    void finish() { m_started = false; }
    bool paused() const { return m_started && m_paused; }

    float volume = 1.0f;  // the last level set
    double position = 0.0;
    int starts = 0;

private:
    SoundJournal& m_journal;
    bool m_started = false;
    bool m_paused = false;
};

class RecordingSoundFactory : public SoundFactory {
public:
    std::unique_ptr<Sound> createSound(const std::string& file, bool loop) override {
        {
            std::unique_lock<std::mutex> lock(m_gateMutex);
            ++m_waiting;
            m_gateChanged.notify_all();
            m_gateChanged.wait(lock, [&] { return m_gateOpen; });
            --m_waiting;
        }
        if (failing) return nullptr;
        return std::make_unique<RecordingSound>(journal, file, loop);
    }
    int musicMade = 0;  // tracks made so far

    std::unique_ptr<Music> createMusic(const std::string& file) override {
        auto music = std::make_unique<RecordingMusic>(journal, file);
        tracks[file] = music.get();
        ++musicMade;
        return music;
    }

    // While closed, createSound waits inside the factory.
    void closeGate() {
        std::lock_guard<std::mutex> lock(m_gateMutex);
        m_gateOpen = false;
    }
    void openGate() {
        std::lock_guard<std::mutex> lock(m_gateMutex);
        m_gateOpen = true;
        m_gateChanged.notify_all();
    }
    // Waits until n calls wait at the closed gate.
    void awaitWaiting(int n) {
        std::unique_lock<std::mutex> lock(m_gateMutex);
        m_gateChanged.wait(lock, [&] { return m_waiting >= n; });
    }

    SoundJournal journal;
    bool failing = false;                        // createSound answers null
    std::map<std::string, RecordingMusic*> tracks;  // by file; owned by whoever asked for them

private:
    std::mutex m_gateMutex;
    std::condition_variable m_gateChanged;
    bool m_gateOpen = true;
    int m_waiting = 0;
};

}  // namespace zs::test
