/*
 * Plays a scripted scene: the "Stage" elements of the layout's XML run one after another, and
 * their actions show widgets and start effects, voices and commands. willAppear parses the file
 * into m_script, which has to stay alive because m_nextStage points into it, and runs the first
 * stage; update advances m_clock and runs the next stage once m_stageEnd is reached. While music
 * plays, its position is the clock, so skip can move the scene on by seeking the music. m_finished
 * is set when the last stage starts, not when it ends.
 */
#include "screens/menus/LayoutTeaser.h"

#include <tinyxml.h>

#include "anim/AnimationController.h"
#include "anim/ImageEffectors.h"
#include "anim/WidgetEffectors.h"
#include "app/sound/MusicManager.h"
#include "app/sound/SoundBank.h"
#include "core/Command.h"
#include "core/Device.h"
#include "core/Event.h"
#include "core/EventNames.h"
#include "core/XmlUtils.h"
#include "render/ScalingImage.h"
#include "ui/KImage.h"
#include "ui/Label.h"
#include "ui/WidgetHost.h"

// --- Sound ----------------------------------------------------------------------------------------

void BankTeaserSound::playMusic(const std::string& name) {
    // Without a music service the calls do nothing and the queries answer false or 0, so a scene
    // then runs on frame time.
    if (m_music) m_music->playMusic(name);
}
void BankTeaserSound::stopMusic(const std::string& name) {
    if (m_music) m_music->stopMusic(name);
}
bool BankTeaserSound::isMusicPlaying() { return m_music && m_music->isMusicPlaying(); }
bool BankTeaserSound::canSeekMusic() { return m_music && m_music->canSeekMusic(); }
double BankTeaserSound::getMusicPosition() { return m_music ? m_music->getMusicPosition() : 0.0; }
void BankTeaserSound::setMusicPosition(double ms) {
    if (m_music) m_music->setMusicPosition(ms);
}
// 0 means no voice; LayoutTeaser tests its handle against 0 before it stops one.
unsigned BankTeaserSound::playVoice(const std::string& id) { return m_sounds ? m_sounds->playVoice(id) : 0; }
void BankTeaserSound::stopVoice(const std::string& id, unsigned handle) {
    if (!m_sounds || !m_sounds->voicesOn()) return;
    SoundChannel channel = handle;
    m_sounds->stopSound(id, m_sounds->voices(), channel);
}
void BankTeaserSound::playSound(const std::string& name) {
    if (m_sounds) m_sounds->playSound(name);
}

// --- Helpers --------------------------------------------------------------------------------------

namespace {

constexpr char kStage[] = "Stage";
constexpr char kTransitionSound[] = "quest_intro_transition";

bool hasAttr(const TiXmlElement* e, const char* name) { return e->Attribute(name) != nullptr; }

// The default applies when the attribute is absent, and is also what xmlAttrFloat gets as its
// fallback.
float attrFloat(const TiXmlElement* e, const char* name, float def) {
    return hasAttr(e, name) ? xmlAttrFloat(e, name, def) : def;
}

// The "param" attribute comes first, then the "Param" children in file order. A child without
// "value" still adds an empty text, so later parameters keep their positions: param="a" with
// children "b" and one without a value gives "a", "b", "".
std::vector<std::string> commandParams(const TiXmlElement* action) {
    std::vector<std::string> params;
    if (const char* p = action->Attribute("param")) params.emplace_back(p);
    for (const TiXmlElement* p = action->FirstChildElement("Param"); p; p = p->NextSiblingElement("Param"))
        params.emplace_back(p->Attribute("value") ? p->Attribute("value") : "");
    return params;
}

// Keeps the slash, so a file name can be appended directly: "menus/a.xml" gives "menus/", and
// "a.xml" gives an empty text.
std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

// Appends to the list without clearing it, and the result tells whether the list holds anything,
// entries from before the call included. The widget itself is not tested, just its children; those
// come ahead of any deeper ones.
bool collectChildrenOfType(Widget* widget, std::vector<AnimationController*>& list, bool recursive) {
    if (!widget) return !list.empty();
    for (Widget* child : widget->getChildren())
        if (auto* controller = dynamic_cast<AnimationController*>(child)) list.push_back(controller);
    if (recursive)
        for (Widget* child : widget->getChildren()) collectChildrenOfType(child, list, true);
    return !list.empty();
}

// --- The screen -----------------------------------------------------------------------------------

LayoutTeaser::LayoutTeaser() = default;
LayoutTeaser::~LayoutTeaser() = default;

// A sound set in m_sound wins. Otherwise one is built from the host's services on first use and
// kept; without a host the result is null, which callers have to check.
TeaserSound* LayoutTeaser::sound() {
    if (m_sound) return m_sound;
    WidgetHost* host = this->host();
    if (!host) return nullptr;
    if (!m_hostSound) m_hostSound = std::make_unique<BankTeaserSound>(host->service<MusicManager>(), host->service<SoundBank>());
    return m_hostSound.get();
}

void LayoutTeaser::loadFromXml(const std::string& filePath, const TiXmlElement* element) {
    removeAllChildren();
    // Back to the default before the attributes are read, or a scene without "skip" would inherit
    // the value of the scene loaded before it.
    m_skippable = true;
    Layout::loadFromXml(filePath, element);
    m_scriptFile = filePath;
    // Set on the first load and kept, so that loading a parameter's scene does not lose the file
    // to return to.
    if (m_ownFile.empty()) m_ownFile = getLayoutFile().empty() ? filePath : getLayoutFile();
    m_music.clear();
    if (!element) return;
    // The script gives seconds and the clock counts milliseconds: "2.5" becomes 2500.
    m_stageTime = attrFloat(element, "stage_time", 0.0f) * 1000.0;
    m_music = xmlAttrString(element, "music", "");
    if (hasAttr(element, "skip")) m_skippable = xmlAttrInt(element, "skip", 1) != 0;
}

// Finds the scene named by the layout parameter, next to the screen's own file: with
// "menus/teaser.xml" and the parameter "intro" it is "menus/intro.xml". An empty result, also for
// a file that is unreadable or empty, makes willAppear use the own file.
std::string LayoutTeaser::parameterScript() const {
    WidgetHost* host = this->host();
    const std::string param = host ? host->getLayoutParam(getLayoutName()) : std::string();
    // a name only: a parameter never walks out of the screen's folder
    if (param.empty() || param.find_first_of("/\\") != std::string::npos || param.find("..") != std::string::npos)
        return {};
    const std::string file = folderOf(m_ownFile) + param + ".xml";
    Device* device = widgetDevice();
    std::string text;
    if (!device || !device->readDataFile(widgetLayoutPath(file), text) || text.empty()) return {};
    return file;
}

void LayoutTeaser::willAppear() {
    // The scene of the game flow's parameter replaces the widgets of the last one shown.
    const std::string wanted = parameterScript();
    const std::string file = wanted.empty() ? m_ownFile : wanted;
    // Also leads back to the own file when the last showing had a parameter and this one has none.
    // It runs before the findChild calls below, which need the widgets of the new scene.
    if (!file.empty() && file != m_scriptFile) loadFromFile(file);

    Widget::willAppear();
    m_voiceHandle = 0;
    m_finished = false;
    m_effects.clear();
    m_idCounter = 0;
    // Both at 0 for the first stage, whose end is then just its own length.
    m_clock = m_stageEnd = 0;
    m_caption = dynamic_cast<Label*>(findChild("teaser_text", true));
    m_blink = findChild("blink", false);
    if (Widget* hint = findChild("skip", false)) hint->setVisible(m_skippable);

    m_script = std::make_unique<TiXmlDocument>();
    m_nextStage = nullptr;
    Device* device = widgetDevice();
    std::string text;
    if (device && !m_scriptFile.empty() && device->readDataFile(widgetLayoutPath(m_scriptFile), text) &&
        xmlParseText(text, m_script.get())) {
        if (const TiXmlElement* root = m_script->FirstChildElement("Layout")) m_nextStage = root->FirstChildElement(kStage);
    }
    // No file, a text that does not parse or a script without stages: the scene counts as
    // finished, and update starts nothing.
    if (!m_nextStage) {
        m_finished = true;
        return;
    }
    runNextStage();
}

void LayoutTeaser::didAppear() {
    Widget::didAppear();
    // Lets skip tell music this screen asked for from music that was already playing.
    m_ownMusic = !m_music.empty();
    if (m_ownMusic)
        if (TeaserSound* s = sound()) s->playMusic(m_music);
    m_watchTime = 0;
}

// Brings animations still playing from the last stage to their end, then forgets them. The list
// holds plain pointers, so it must be emptied before the widgets can be replaced.
void LayoutTeaser::finishStartedControllers() {
    for (AnimationController* controller : m_startedControllers)
        if (controller && controller->getState() == AnimationController::kPlaying && controller->getAction())
            controller->getAction()->finish();
    m_startedControllers.clear();
}

void LayoutTeaser::runNextStage() {
    if (!m_nextStage) {
        m_finished = true;
        return;
    }
    const TiXmlElement* stage = m_nextStage;
    if (m_blink) {
        m_blink->setVisible(true);
        if (TeaserSound* s = sound()) s->playSound(kTransitionSound);
    }
    // A stage without "text" leaves the caption of the stage before it.
    if (const char* key = stage->Attribute("text"))
        if (m_caption) m_caption->setText(true, key);
    // The stage's own "time" goes before the scene's "stage_time". The end counts from the present
    // clock: with the clock at 2005 and time="1.5" it is 3505.
    m_stageEnd = m_clock + (hasAttr(stage, "time") ? attrFloat(stage, "time", 0.0f) * 1000.0 : m_stageTime);
    // Has to come before the actions: a "show" among them adds controllers to the same list, and
    // those would be finished right after starting.
    finishStartedControllers();
    for (const TiXmlElement* action = stage->FirstChildElement("Action"); action;
         action = action->NextSiblingElement("Action"))
        readAction(action);
    // Advanced after the actions are read; on the last stage m_finished keeps update from calling
    // again.
    m_nextStage = stage->NextSiblingElement(kStage);
    if (!m_nextStage) m_finished = true;
}

// Runs one action of a stage. The names down to "voice" are handled and return; the others are
// effects and need the item to be a KImage. An unknown name, a missing item or a missing required
// attribute makes the action do nothing.
void LayoutTeaser::readAction(const TiXmlElement* action) {
    if (!action || !action->Attribute("name")) return;
    const std::string name = action->Attribute("name");
    const std::string itemName = xmlAttrString(action, "item", "");

    if (name == "show") {
        Widget* item = findChild(itemName, true);
        if (!item) return;
        item->setVisible(true);
        // Remembered so that the start of the next stage, or didDisappear, can finish them.
        collectChildrenOfType(item, m_startedControllers, true);
        for (AnimationController* controller : m_startedControllers) controller->play(true);
        return;
    }
    if (name == "hide") {
        if (Widget* item = findChild(itemName, true)) item->setVisible(false);
        return;
    }
    if (name == "stop") {
        // Effects outlive their stage; they run until a "stop" with their id or until the screen
        // disappears.
        if (hasAttr(action, "id")) m_effects.removeNamed(action->Attribute("id"));
        return;
    }
    if (name == "command" || name == "custom") {
        const std::string cmd = xmlAttrString(action, "cmd", "");
        if (cmd.empty()) return;
        // "command" goes to the application's dispatcher, "custom" straight to the named widget,
        // provided it is a CommandHandler.
        if (name == "command") {
            widgetCommands().dispatch(Command(cmd, commandParams(action), xmlAttrString(action, "handler", "")));
        } else if (auto* handler = dynamic_cast<CommandHandler*>(findChild(itemName, true))) {
            handler->handleCommand(cmd, commandParams(action));
        }
        return;
    }
    if (name == "voice") {
        // a voice without an id stops nothing and starts nothing
        if (!hasAttr(action, "id")) return;
        TeaserSound* s = sound();
        if (!s) return;
        // One voice at a time: the previous one is stopped under its own name, before m_voiceName
        // is overwritten.
        if (m_voiceHandle != 0) s->stopVoice(m_voiceName, m_voiceHandle);
        m_voiceName = action->Attribute("id");
        m_voiceHandle = s->playVoice(m_voiceName);
        return;
    }

    auto* image = dynamic_cast<KImage*>(findChild(itemName, true));
    if (!image) return;
    std::unique_ptr<Effector> effect;
    if (name == "move_speed") {
        effect = std::make_unique<EffectorImageMoveSpeed>(
            image, ofPoint(attrFloat(action, "speed_x", 0), attrFloat(action, "speed_y", 0), 0));
    } else if (name == "move_sin") {
        effect = std::make_unique<EffectorWidgetMoveSin>(
            image, ofPoint(attrFloat(action, "speed_x", 0), attrFloat(action, "speed_y", 0), 0),
            ofPoint(attrFloat(action, "amp_x", 0), attrFloat(action, "amp_y", 0), 0), ofPoint(0, 0, 0));
    } else if (name == "rotate_speed") {
        // Speed effects for rotation and scale have no default speed, while the sine ones fall
        // back to 1.
        if (!hasAttr(action, "speed")) return;
        effect = std::make_unique<EffectorImageRotateSpeed>(image, attrFloat(action, "speed", 0));
    } else if (name == "rotate_sin") {
        effect = std::make_unique<EffectorImageRotateSin>(
            image, attrFloat(action, "speed", 1), attrFloat(action, "amp", 0),
            ofPoint(attrFloat(action, "center_x", -1), attrFloat(action, "center_y", -1), 0));
    } else if (name == "scale_speed") {
        if (!hasAttr(action, "speed")) return;
        effect = std::make_unique<EffectorImageScaleSpeed>(attrFloat(action, "speed", 0), image);
    } else if (name == "scale_sin") {
        if (!hasAttr(action, "amp")) return;
        effect = std::make_unique<EffectorImageScaleSin>(image, attrFloat(action, "speed", 1), attrFloat(action, "amp", 0));
    } else {
        return;
    }
    // An effect without an id gets the image's name and a running number shared by all images:
    // "cloud" and then "sun" become "cloud1" and "sun2".
    const std::string id =
        hasAttr(action, "id") ? std::string(action->Attribute("id")) : image->getName() + std::to_string(++m_idCounter);
    // release gives up the pointer, so from here on the effect belongs to m_effects.
    m_effects.addNamed(effect.release(), id, true);
}

void LayoutTeaser::update(double dtMs) {
    Layout::update(dtMs);
    m_clock += dtMs;
    m_watchTime += dtMs;
    m_effects.update(dtMs);
    TeaserSound* s = sound();
    // The music position replaces the summed frame time, which keeps the stages in step with the
    // track and lets a seek move the clock.
    if (s && s->isMusicPlaying()) m_clock = s->getMusicPosition();
    // At most one stage starts in a frame, even when the clock has jumped far ahead.
    if (m_stageEnd <= m_clock && !m_finished) runNextStage();
}

// Cuts the voice and moves the scene forward: through the music when this screen's track is
// playing, otherwise by running the next stage directly.
void LayoutTeaser::skip() {
    TeaserSound* s = sound();
    if (m_voiceHandle != 0) {
        if (s) s->stopVoice(m_voiceName, m_voiceHandle);
        m_voiceHandle = 0;
    }
    if (s && s->isMusicPlaying() && m_ownMusic) {
        if (s->canSeekMusic()) {
            // The seek is enough: the next update copies the position into m_clock, finds
            // m_stageEnd reached and runs the stage. Music that cannot seek could not follow a
            // jump, so in that case the remaining stages are run at once, and the loop ends
            // because each call takes one stage or sets m_finished.
            s->setMusicPosition(m_stageEnd);
        } else {
            while (!m_finished) runNextStage();
        }
    } else {
        runNextStage();
    }
    // Nothing is sent when no stage is left or the one in m_nextStage has no "text".
    if (m_nextStage)
        if (const char* text = m_nextStage->Attribute("text"))
            sendNamedEvent(widgetEvents(), kEventTeaserSkip, 0, toEventParam(text));
}

bool LayoutTeaser::mouseReleased(const ofPoint&) {
    if (isSkippable()) skip();
    // The touch is consumed even when the scene cannot be skipped.
    return true;
}

void LayoutTeaser::onBackPressed() { skip(); }

void LayoutTeaser::onAppPause() {
    if (m_music.empty()) return;
    TeaserSound* s = sound();
    // -1 means there is no position to go back to. It stays so for music that cannot seek, and
    // onAppResume then does nothing.
    m_savedMusicPosition = -1;
    if (!s) return;
    if (s->canSeekMusic()) m_savedMusicPosition = s->getMusicPosition();
    s->stopMusic(m_music);
}

void LayoutTeaser::onAppResume() {
    // 0 is a real position, the start of the track, so the test is for a negative value.
    if (m_music.empty() || m_savedMusicPosition < 0) return;
    if (TeaserSound* s = sound()) {
        s->playMusic(m_music);
        s->setMusicPosition(m_savedMusicPosition);
    }
    // A second resume without a pause in between must not seek back to the old position.
    m_savedMusicPosition = -1;
}

void LayoutTeaser::didDisappear() {
    finishStartedControllers();
    // The effects were built with pointers to images of this scene, which the next willAppear may
    // replace with those of another. m_blink and m_caption are reset for the same reason.
    m_effects.clear();
    m_idCounter = 0;
    m_blink = nullptr;
    m_caption = nullptr;
    Widget::didDisappear();
    if (!m_music.empty())
        if (TeaserSound* s = sound()) s->stopMusic(m_music);
    // The time is summed from the frames since didAppear, so skipping or seeking the music does
    // not add to it. It is passed by address, as a pointer into this screen.
    sendNamedEvent(widgetEvents(), kEventTeaserWatchTime, toEventParam(this), toEventParam(&m_watchTime));
}
