/*
 * Plays one action tree on behalf of a widget in the layout. loadFromXml builds the tree,
 * willAppear resolves its targets and connects the controller to commands and events, and update
 * advances it while the state is kPlaying. Commands and events both end in runCommand, which
 * changes the state through play, stop or pause. willDisappear takes back the registrations made
 * in willAppear, so the two must stay in step.
 */
#include "anim/AnimationController.h"

#include <tinyxml.h>

#include "anim/ActionContainers.h"
#include "core/EventPayload.h"
#include "core/ExpressionParser.h"
#include "core/JsonDocument.h"
#include "core/JsonNode.h"
#include "core/StringUtils.h"
#include "core/XmlUtils.h"
#include "ui/WidgetHost.h"
#include "ui/WidgetXmlSymbolResolver.h"

AnimationController::~AnimationController() = default;

void AnimationController::play(bool force) {
    // A paused action is not rewound unless forced, so a plain play resumes it where it stood.
    if (m_action && (force || m_state == kStopped)) m_action->reset();
    if (!m_startCondition.empty()) {
        WidgetXmlSymbolResolver resolver(this);
        ExpressionParser parser(&resolver);
        // A false condition leaves the state as it was, but the rewind above has already happened.
        if (!parser.evaluate(m_startCondition)) return;
    }
    m_state = kPlaying;
}

void AnimationController::stop() {
    if (m_action) m_action->reset();
    m_state = kStopped;
}

bool AnimationController::runCommand(const std::string& name, bool force) {
    if (name == "play") {
        play(force);
    } else if (name == "stop") {
        stop();
    } else if (name == "pause") {
        pause();
    } else {
        // Unknown and empty names change nothing, so a JSON event without a "cmd" string has no
        // effect.
        return false;
    }
    return true;
}

bool AnimationController::handleCommand(const std::string& name, const std::vector<std::string>& params) {
    bool force = !params.empty() && params.front() == "force";
    return runCommand(name, force);
}

bool AnimationController::onEvent(Event* event) {
    if (!m_enabled || !event) return false;
    if (JsonDocument* document = eventDocument(event)) {
        JsonNode cmd = document->child("cmd");
        JsonNode force = document->child("force");
        std::string command = cmd.type() == JSON_STRING ? cmd.getString() : std::string();
        runCommand(command, force.type() == JSON_BOOL && force.getBool());
        return false;
    }
    std::string command = "play";
    std::vector<std::string> params;
    // Copied because the command name is erased below. No texts at all mean "play"; "play",
    // "force" leaves "force" in front, where handleCommand looks for it.
    if (const auto* list = eventTexts(event)) params = *list;
    if (!params.empty() && !params.front().empty()) {
        command = params.front();
        params.erase(params.begin());
    }
    handleCommand(command, params);
    return false;
}

void AnimationController::loadFromXml(const std::string& filePath, const TiXmlElement* element) {
    Widget::loadFromXml(filePath, element);
    if (!element) return;
    m_handlerName = xmlAttrString(element, "handler", "");
    m_autoPlay = xmlAttrInt(element, "autoPlay", 1) != 0;
    m_enabled = xmlAttrInt(element, "enabled", 1) != 0;
    m_startCondition = xmlAttrString(element, "start_if", "");
    split(m_eventNames, xmlAttrString(element, "events", ""), ",", true);
    for (const TiXmlElement* child = element->FirstChildElement(); child; child = child->NextSiblingElement()) {
        if (auto action = createActionFromXml(child)) {
            m_action = std::move(action);
            // The first child that makes a loadable action wins; later ones are not even created.
            break;
        }
    }
}

void AnimationController::willAppear() {
    Widget::willAppear();
    if (!m_handlerName.empty()) widgetCommands().registerHandler(m_handlerName, this);
    // Must precede play, so that the action has its targets by the first update. The parent is the
    // fallback for actions that name no target.
    if (m_action) m_action->resolveTarget(this, getParent());
    // Forced, so each appearance starts from the beginning, even after a pause.
    if (m_autoPlay) play(true);
    for (const std::string& name : m_eventNames) widgetEvents().addListener(name, this);
}

void AnimationController::willDisappear() {
    if (!m_handlerName.empty()) widgetCommands().unregisterHandler(m_handlerName, this);
    if (!m_eventNames.empty()) widgetEvents().removeListenerFromAll(this);
    Widget::willDisappear();
}

void AnimationController::didDisappear() {
    Widget::didDisappear();
    // Without the flag, state and position survive, and the action can go on when updates resume.
    if (stopOnDisappear) stop();
}

void AnimationController::update(double dtMs) {
    if (!m_action || m_state != kPlaying) return;
    m_action->update(dtMs);
    // The action is left at its end; the rewind comes with the next play, which finds kStopped.
    if (m_action->isFinished()) m_state = kStopped;
}
