#pragma once
// The scripted scene ("Teaser"): the screen's own layout file holds its widgets and, beside them,
// "Stage" elements that run in document order, each showing a caption, starting animations and a
// voice through its "Action" children. A stage lasts its "time" (seconds) or the root's
// "stage_time"; while the scene's "music" plays, the music position is the scene's clock. A
// release (when the root's "skip" is not 0) or the back key hurries the scene on. The screen
// never leaves by itself: the script's last stage sends the command that goes on.
//
// When the game flow opens the screen with a parameter, the scene is the file of that name
// beside the screen's own ("teaser/quest_1.xml" for "quest_1" next to "teaser/teaser.xml"),
// when such a file exists.
//
//   <Layout stage_time="3" music="teaser_theme" skip="1">
//     <TeaserTextAlpha name="teaser_text" .../>  <BlinkFullScreen name="blink" time="0.4"/>
//     <Stage text="TEASER_1"><Action name="voice" id="teaser_intro_1"/></Stage>
//     <Stage time="2"><Action name="command" cmd="game_layout"/></Stage>
//   </Layout>
//
// Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "anim/base/EffectorGroup.h"
#include "ui/Layout.h"

class AnimationController;
class Label;
class MusicManager;
class SoundBank;
class TiXmlDocument;
class TiXmlElement;

// What a scene needs of the sound: the music's single track and the voice table. Positions in ms.
class TeaserSound {
public:
    virtual ~TeaserSound() = default;
    virtual void playMusic(const std::string& name) = 0;
    virtual void stopMusic(const std::string& name) = 0;
    virtual bool isMusicPlaying() = 0;
    virtual bool canSeekMusic() = 0;
    virtual double getMusicPosition() = 0;
    virtual void setMusicPosition(double ms) = 0;
    // The handle of the voice started; 0 when none started (switched off, unknown, loading).
    virtual unsigned playVoice(const std::string& id) = 0;
    // Stops that voice when voices are switched on.
    virtual void stopVoice(const std::string& id, unsigned handle) = 0;
    // An effect, when sound effects are switched on.
    virtual void playSound(const std::string& name) = 0;

protected:
    TeaserSound() = default;
    TeaserSound(const TeaserSound&) = default;
    TeaserSound& operator=(const TeaserSound&) = default;
};

// The application's music manager and sound table; either may be null (then it does nothing).
class BankTeaserSound : public TeaserSound {
public:
    BankTeaserSound(MusicManager* music, SoundBank* sounds) : m_music(music), m_sounds(sounds) {}
    void playMusic(const std::string& name) override;
    void stopMusic(const std::string& name) override;
    bool isMusicPlaying() override;
    bool canSeekMusic() override;
    double getMusicPosition() override;
    void setMusicPosition(double ms) override;
    unsigned playVoice(const std::string& id) override;
    void stopVoice(const std::string& id, unsigned handle) override;
    void playSound(const std::string& name) override;

private:
    MusicManager* m_music;  // not owned
    SoundBank* m_sounds;    // not owned
};

class LayoutTeaser : public Layout {
public:
    LayoutTeaser();
    ~LayoutTeaser() override;

    virtual void runNextStage();
    virtual void readAction(const TiXmlElement* action);
    virtual bool isSkippable() const { return m_skippable; }

    void loadFromXml(const std::string& filePath, const TiXmlElement* element) override;
    void willAppear() override;
    void didAppear() override;
    void didDisappear() override;
    // Skips when skippable; never reaches the children.
    bool mouseReleased(const ofPoint& point) override;
    void onAppPause() override;
    void onAppResume() override;
    // Skips, skippable or not.
    void onBackPressed() override;
    void update(double dtMs) override;

    // Hurries the scene: with its own seekable music the music jumps to the stage's end, with its
    // own music that cannot seek every stage left runs now, else the next stage runs now.
    void skip();

    bool isFinished() const { return m_finished; }
    double clock() const { return m_clock; }
    double stageEnd() const { return m_stageEnd; }
    double watchTime() const { return m_watchTime; }
    const EffectorGroup& effects() const { return m_effects; }
    const std::string& scriptFile() const { return m_scriptFile; }
    // What the scene plays through; null (the default): the host's music and sound table. Not owned.
    void setSound(TeaserSound* sound) { m_sound = sound; }

private:
    // The sound set, else the host's music and sound table.
    TeaserSound* sound();
    void finishStartedControllers();
    // The scene file for the parameter the game flow gave, when one exists; "" otherwise.
    std::string parameterScript() const;

    std::unique_ptr<TiXmlDocument> m_script;
    const TiXmlElement* m_nextStage = nullptr;  // inside m_script
    bool m_finished = false;
    bool m_skippable = true;
    double m_stageTime = 0;  // ms
    double m_clock = 0;
    double m_stageEnd = 0;
    double m_watchTime = 0;
    std::string m_music;
    bool m_ownMusic = false;
    double m_savedMusicPosition = -1;
    std::string m_voiceName;
    unsigned m_voiceHandle = 0;
    EffectorGroup m_effects;
    int m_idCounter = 0;
    std::vector<AnimationController*> m_startedControllers;  // not owned
    Widget* m_blink = nullptr;                                // not owned
    Label* m_caption = nullptr;                               // not owned
    std::string m_scriptFile;  // the layout file the scene was loaded from
    std::string m_ownFile;     // the file the layout index names
    TeaserSound* m_sound = nullptr;  // not owned
    std::unique_ptr<BankTeaserSound> m_hostSound;
};

// Every AnimationController among the widget's children (all direct children before their own
// descendants), appended; whether the list is non-empty afterwards. The widget itself is never
// collected.
bool collectChildrenOfType(Widget* widget, std::vector<AnimationController*>& list, bool recursive);
