#pragma once
// A small hand-made skeleton for the runtime and widget tests: a root, an arm turned up and a
// hand at its end; a body slot that changes attachment, an additive glow on the hand.

namespace spine::test {

// One page of 128 x 64 with three regions; "spark" is stored turned.
inline constexpr const char* kAtlas = R"(
parts.png
size: 128, 64
format: RGBA8888
filter: Linear, Linear
repeat: none
body
  rotate: false
  xy: 0, 0
  size: 60, 40
  orig: 64, 48
  offset: 2, 4
  index: -1
body_alt
  rotate: false
  xy: 64, 0
  size: 64, 48
spark
  rotate: true
  xy: 0, 48
  size: 8, 16
)";

inline constexpr const char* kSkeleton = R"({
  "skeleton": {"width": 100, "height": 100},
  "bones": [
    {"name": "root"},
    {"name": "arm", "parent": "root", "x": 10, "rotation": 90, "length": 20},
    {"name": "hand", "parent": "arm", "x": 20}
  ],
  "slots": [
    {"name": "body", "bone": "root", "attachment": "body", "color": "ff8040ff"},
    {"name": "glow", "bone": "hand", "attachment": "spark", "blend": "additive"},
    {"name": "empty", "bone": "root"}
  ],
  "skins": {"default": {
    "body": {"body": {"width": 64, "height": 48}, "body_alt": {"width": 64, "height": 48, "y": 5}},
    "glow": {"spark": {"width": 8, "height": 16}}
  }},
  "events": {"step": {"int": 1, "string": "left"}, "hit": {}},
  "animations": {
    "wave": {
      "bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}]}},
      "slots": {
        "body": {"attachment": [{"time": 0.5, "name": "body_alt"}, {"time": 0.75, "name": null}]},
        "glow": {"color": [{"time": 0, "color": "ffffffff", "curve": "stepped"}, {"time": 1, "color": "00000000"}]}
      },
      "events": [{"time": 0.5, "name": "step"}, {"time": 1, "name": "step", "string": "right"}]
    },
    "ease": {
      "bones": {"arm": {"rotate": [{"time": 0, "angle": 0, "curve": [0.5, 0, 0.5, 1]}, {"time": 1, "angle": 100}]},
                "root": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 2, "x": 40, "y": -20}],
                         "scale": [{"time": 0, "x": 1, "y": 1}, {"time": 2, "x": 2, "y": 3}]}},
      "events": [{"time": 0, "name": "hit"}]
    }
  }
})";

}  // namespace spine::test
