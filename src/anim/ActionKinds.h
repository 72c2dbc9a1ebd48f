#pragma once
// The leaf actions of layout scripts: rotate, scale, move along a path, recolour, wait, send a
// command or an event, play a sound, remove a widget. The time-driven kinds finish once the time
// past their delay reaches their duration; the one-shot kinds act at their first apply (so
// "delay" says when) and finish there. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "anim/Action.h"
#include "anim/Spline2D.h"
#include "core/Command.h"
#include "kit/ofTypes.h"
#include "ui/IColor.h"
#include "ui/KImage.h"

// "EfxAniImg": steps an animated image through the listed frame numbers with the progress (the
// last one only at the end); a frame number the image does not have changes nothing.
class ActionAniImage : public ActionTarget<KImage> {
public:
    void apply(float progress) override;
    bool load(const TiXmlElement* element) override;  // "Frame" children, "idx" (0)

    std::vector<int> frames;
};

// "EfxMoveSpline": along the cubic path through the points, the target's centre on the path with
// "center"; finishes once the eased progress reaches 1. The path is built once, at the first apply.
class ActionMoveSpline : public Action {
public:
    void apply(float progress) override;
    bool load(const TiXmlElement* element) override;  // "center"; "Point" children "coor_x", "coor_y"

    std::vector<ofPoint> points;
    int center = 0;

private:
    std::unique_ptr<Spline2D> m_spline;
};

// "EfxRotate": degrees from start to end. Without "f" in the mode the start, without "t" the end
// is the target's rotation at the first apply, taken the short way round; "o" makes the end an
// offset from the start.
class ActionRotate : public ActionTarget<Widget> {
public:
    void apply(float progress) override;
    void reset() override;
    // "from" (a value or a random range), "to", "by" (end = from + by when not 0), "mode" ("ft").
    bool load(const TiXmlElement* element) override;

    float start = 0, end = 0;
    std::string mode = "ft";

private:
    bool m_startPending = true;
};

// "EfxRotateBy": from the target's rotation at the first apply by "angle" degrees.
class ActionRotateBy : public ActionTarget<Widget> {
public:
    void apply(float progress) override;
    void reset() override;
    bool load(const TiXmlElement* element) override;  // "angle" (a value or a random range)

    float start = 0, offset = 0;

private:
    bool m_startPending = true;
};

// "EfxWait": does nothing for delay plus duration; "range" a, b (a >= 0) draws the delay between
// 0 and |b| seconds at load.
class ActionWait : public Action {
public:
    void apply(float progress) override;
    bool load(const TiXmlElement* element) override;
};

// "EfxScaleXY": the transform scale from start to end, ending exactly at the end. The mode letters
// as "EfxMove"'s; "x" or "y" holds the other axis at its current scale.
class ActionScale : public ActionTarget<Widget> {
public:
    void apply(float progress) override;
    void reset() override;
    void reverse() override;
    bool load(const TiXmlElement* element) override;  // "from_x", "from_y", "to_x", "to_y" (1), "mode"

    ofPoint start{0, 0, 0}, end{0, 0, 0};
    std::string mode = "ft";

protected:
    bool m_startPending = true;
};

// "EfxButtonScaleXY": the press scale of a button target from start to end (the button multiplies
// its own scale by it while drawn); takes nothing from the target and ignores the mode. Other
// targets are left alone while the time runs.
class ActionButtonScale : public ActionScale {
public:
    void apply(float progress) override;
};

// "EfxSendCmd": dispatches its command once.
class ActionSendCmd : public Action {
public:
    void apply(float progress) override;
    // "handler", "cmd", "tag"; "param" is always the first parameter; "Param" children add more.
    bool load(const TiXmlElement* element) override;

    Command command;
};

// "EfxSendEvent": sends its event once, with itself as the first parameter: with the element's
// JSON text as a KEvent, else with its parameter list as a text-list event.
class ActionSendEvent : public Action {
public:
    void apply(float progress) override;
    bool load(const TiXmlElement* element) override;  // "event", "param" (split at "," and ";"), text

    std::string eventName;
    std::vector<std::string> params;
    std::string json;
};

// "EfxColor": each 8-bit channel (alpha too) from start to end; ends exactly at the end.
class ActionColor : public ActionTarget<IColor> {
public:
    void apply(float progress) override;
    bool load(const TiXmlElement* element) override;  // "from", "to" (hex, ffffffff)

    std::uint32_t from = 0xFFFFFFFF, to = 0xFFFFFFFF;
};

// "EfxPlaySound": plays its sound once through the application.
class ActionPlaySound : public Action {
public:
    void apply(float progress) override;
    bool load(const TiXmlElement* element) override;  // "sound", "voice"

    std::string sound;
    bool voice = false;
};

// "EfxMarkedForDelete": marks its target for deletion by its parent, once.
class ActionMarkedForDelete : public Action {
public:
    void apply(float progress) override;
};
