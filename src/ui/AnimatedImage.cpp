/*
 * Plays a list of pictures by elapsed time. The layout element gives paths and durations, a
 * synchronous load turns them into image references, and update adds up the frame time and hands
 * the due picture to the base image. Bus events change only the playing flag or rewind the
 * sequence; the picture itself moves on in update. The periodic variant puts a countdown in front
 * and calls restart when it runs out.
 */
#include "ui/AnimatedImage.h"

#include <cstdlib>
#include <tinyxml.h>

#include "core/EventPayload.h"
#include "core/Installed.h"
#include "core/JsonDocument.h"
#include "core/JsonNode.h"
#include "core/StringUtils.h"
#include "core/XmlUtils.h"
#include "kit/ofUtils.h"
#include "render/ImageManager.h"
#include "ui/WidgetHost.h"

// strtof stops at the first character that cannot belong to the number, and what is left decides
// the unit. "1.5s" gives 1500 and "40ms" gives 40, but "2 s" gives 100 because the rest is " s"
// with its blank.
double AnimatedImage::parseDuration(const std::string& text) {
    const char* begin = text.c_str();
    char* end = nullptr;
    const double value = std::strtof(begin, &end);
    if (end == begin) return 100;
    const std::string rest(end);
    if (rest == "ms") return value;
    if (rest.empty() || rest == "s") return value * 1000;
    return 100;
}

void AnimatedImage::loadFromXml(const std::string& filePath, const TiXmlElement* element) {
    KImage::loadFromXml(filePath, element);
    if (!element) return;
    if (const char* events = element->Attribute("events")) {
        std::vector<std::string> pieces;
        split(pieces, events, ",", false);
        for (const std::string& piece : pieces)
            if (std::string name = trim(piece); !name.empty()) m_eventNames.push_back(name);
    }
    // Both sides must be zero for the automatic size; an element that gives just a width keeps its
    // frame as read.
    if (m_frame.width == 0 && m_frame.height == 0) {
        m_autoSize = true;
        fitToImage(false);
    }
    // The default for frames without a duration of their own. "fps" wins over "duration": 25 fps
    // gives 40 ms whatever the other attribute says.
    double duration = 100;
    if (const char* text = element->Attribute("duration")) duration = parseDuration(text);
    if (element->Attribute("fps")) {
        const float fps = xmlAttrFloat(element, "fps", 0);
        duration = 1000.0 / fps;
    }
    m_looping = xmlAttrInt(element, "loop", 1) != 0;
    if (element->Attribute("stopped")) m_playing = xmlAttrInt(element, "stopped", 0) == 0;
    for (const TiXmlElement* frame = element->FirstChildElement("Frame"); frame;
         frame = frame->NextSiblingElement("Frame")) {
        const char* image = frame->Attribute("image");
        if (!image) continue;
        const char* own = frame->Attribute("duration");
        m_frameDescriptions.push_back({resolveRelativePath(filePath, image), own ? parseDuration(own) : duration});
    }
}

void AnimatedImage::clearFrames() {
    m_frames.clear();
    m_currentFrame = 0;
    m_image = nullptr;
}

// An asynchronous load only asks the loader for the files and leaves m_frames empty, so nothing
// plays until a synchronous load has filled it.
void AnimatedImage::loadResources(bool async) {
    KImage::loadResources(async);
    ImageManager* images = Installed<ImageManager>::get();
    // A second synchronous load gives back the references of the first.
    if (!async) releaseFrames();
    clearFrames();
    for (const FrameDescription& d : m_frameDescriptions) {
        if (async) {
            if (images && !d.imagePath.empty()) images->loader().addRequest(d.imagePath);
            continue;
        }
        // A picture that cannot be had still takes its place as null. Frames and descriptions thus
        // keep the same indexes, which releaseFrames relies on to find the path of each image.
        ScalingImage* image = images && !d.imagePath.empty() ? images->getImage(d.imagePath) : nullptr;
        m_frames.push_back({image, d.durationMs});
    }
    m_frameTime = 0;
}

void AnimatedImage::releaseFrames() {
    ImageManager* images = Installed<ImageManager>::get();
    for (std::size_t i = 0; i < m_frames.size() && i < m_frameDescriptions.size(); ++i)
        if (images && m_frames[i].image) images->releaseImage(m_frameDescriptions[i].imagePath);
}

void AnimatedImage::releaseResources() {
    // The references go back first, since clearFrames forgets which frames had an image.
    releaseFrames();
    clearFrames();
    KImage::releaseResources();
}

void AnimatedImage::showCurrent() {
    if (m_currentFrame < m_frames.size()) KImage::setImage(m_frames[m_currentFrame].image);
}

void AnimatedImage::willAppear() {
    Widget::willAppear();
    if (!m_frames.empty()) {
        m_currentFrame = 0;
        showCurrent();
    }
    for (const std::string& name : m_eventNames) widgetEvents().addListener(name, this);
}

void AnimatedImage::didAppear() {
    if (!m_eventNames.empty()) widgetEvents().removeListenerFromAll(this);
    Widget::didAppear();
}

void AnimatedImage::setFrame(std::size_t index) {
    if (index >= m_frames.size()) return;
    m_currentFrame = index;
    showCurrent();
}

void AnimatedImage::restart() {
    m_frameTime = 0;
    m_playing = true;
    if (m_frames.empty()) return;
    m_currentFrame = 0;
    showCurrent();
}

void AnimatedImage::update(double dtMs) {
    Widget::update(dtMs);
    if (m_frames.empty()) {
        m_image = nullptr;
        return;
    }
    if (!m_playing) return;
    m_frameTime += dtMs;
    // Several frames can pass in one update. With frames of 100 ms and 250 ms gone by, the time
    // falls to 150, then to 50, two frames further on. A time of exactly 100 does not yet move on.
    while (m_playing && m_frameTime > m_frames[m_currentFrame].durationMs) {
        const double duration = m_frames[m_currentFrame].durationMs;
        // A frame without time is left at once, but it ends this update's catching up.
        const bool instant = duration <= 0;
        m_frameTime = instant ? 0 : m_frameTime - duration;
        if (m_currentFrame + 1 < m_frames.size()) {
            ++m_currentFrame;
        } else if (m_looping) {
            m_currentFrame = 0;
        } else {
            m_playing = false;
        }
        showCurrent();
        // Without this a loop of frames with negative durations would never end, as the time of 0
        // set above still exceeds them.
        if (instant) break;
    }
}

bool AnimatedImage::onEvent(Event* event) {
    std::string command;
    bool force = false;
    if (JsonDocument* document = eventDocument(event)) {
        command = document->child("cmd").getString();
        force = document->child("force").getBool();
    } else {
        command = "play";
        if (const std::vector<std::string>* texts = eventTexts(event); texts && !texts->empty() && !(*texts)[0].empty()) {
            command = (*texts)[0];
            force = texts->size() > 1 && (*texts)[1] == "force";
        }
    }
    // An unforced play goes on from the frame and time reached. After a sequence that ran out,
    // that is its last frame, so seeing it all again takes "force".
    if (command == "play") {
        if (force)
            restart();
        else
            m_playing = true;
    } else if (command == "stop") {
        m_playing = false;
    }
    return false;
}

void PeriodicAnimatedImage::loadFromXml(const std::string& filePath, const TiXmlElement* element) {
    AnimatedImage::loadFromXml(filePath, element);
    if (!element) return;
    if (const char* period = element->Attribute("period")) {
        const ofPoint p = parsePoint2(period);
        m_periodCentre = p.x;
        m_periodSpread = p.y;
        // Looping must be off here: the end of the sequence then clears m_playing, which update
        // takes as the sign to draw the next pause. This overrides "loop" and "stopped".
        m_looping = false;
        m_playing = false;
    }
}

// "10,3" draws a pause between 7000 and 13000 ms. If the spread exceeds the centre the result can
// be negative, and update then draws again while nothing plays.
void PeriodicAnimatedImage::drawCountdown() {
    m_countdown = ofRandom(m_periodCentre - m_periodSpread, m_periodCentre + m_periodSpread) * 1000.0;
}

void PeriodicAnimatedImage::willAppear() {
    AnimatedImage::willAppear();
    drawCountdown();
    m_playing = false;
}

// The sign of m_countdown is the state: from zero up a pause is running, below zero the sequence
// plays or has just ended. A "stop" from the bus during play therefore also leads to a new pause.
void PeriodicAnimatedImage::update(double dtMs) {
    if (m_countdown >= 0) {
        m_countdown -= dtMs;
        if (m_countdown < 0) restart();
    } else if (!m_playing) {
        drawCountdown();
    }
    AnimatedImage::update(dtMs);
}
