#pragma once
// What the text display test draws, shared by the program that draws it under Xvfb and by the
// test that lays it out again headless to know where each piece went.

#include <cstdint>
#include <memory>
#include <string>

#include "MemoryDevice.h"
#include "core/Utf8.h"
#include "kit/ofTypes.h"
#include "render/FontManager.h"

namespace zs::test {

constexpr int kTextWindowWidth = 480;
constexpr int kTextWindowHeight = 320;
constexpr const char* kTextFont = "default";
constexpr std::uint32_t kTextAlignment = 0x211;  // top-left, snapped
constexpr std::uint32_t kTextDefaultColour = 0xFFFFFFFFu;
inline const ofRectangle kTextBox{20, 20, 300, 280};
// Wrapped English and Russian with colour spans that cross a line break.
constexpr const char* kTextSample =
    "{{color=ffff0000}}Red words run on{{/color}} and plain white words wrap inside the box. "
    "{{color=ff00ff00}}\xD0\x97\xD0\xB5\xD0\xBB\xD1\x91\xD0\xBD\xD1\x8B\xD0\xB9 \xD1\x82\xD0\xB5\xD0\xBA\xD1\x81\xD1\x82 "
    "\xD0\xBF\xD0\xBE-\xD1\x80\xD1\x83\xD1\x81\xD1\x81\xD0\xBA\xD0\xB8{{/color}} "
    "\xD1\x82\xD0\xBE\xD0\xB6\xD0\xB5 \xD0\xBF\xD0\xB5\xD1\x80\xD0\xB5\xD0\xBD\xD0\xBE\xD1\x81\xD0\xB8\xD1\x82\xD1\x81\xD1\x8F, "
    "{{color=ff4080ff}}\xE2\x82\xBD 99 $ 5 \xE2\x82\xAC 7 \xC2\xA3 3 \xC2\xA5 8{{/color}}";

// The shipped fonts of the 1024x768 folder over a character map of the sample; the map is current
// while this lives. font is null when the sample's font did not load.
struct SampleFonts {
    MemoryDevice device;
    ScopedDevice scope{&device};
    FontManager fonts{[](const std::string& path) { return sourceDir() + "/data/" + path; }};
    ScalingFont* font = nullptr;

    SampleFonts() {
        device.addDataTree(sourceDir() + "/data/resolution", "data/resolution");
        CharacterSet characters;
        addUtf8Characters(characters, kTextSample);
        CharacterMap::setCurrent(std::make_shared<CharacterMap>(std::string(defaultCharacterSet) + joinCharacters(characters)));
        fonts.loadConfig("data/resolution/1024x768/fontconfig.xml");
        fonts.loadFonts("RU", {});
        font = fonts.getFont(kTextFont);
    }
    ~SampleFonts() { CharacterMap::setCurrent(nullptr); }
};

}  // namespace zs::test
