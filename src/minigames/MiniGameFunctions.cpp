/*
 * Small helpers that put a guard in front of a call or a setting: an empty name, a null host or
 * game and an unusable number each end in a quiet default, so callers need no checks of their own.
 */
#include "minigames/MiniGameFunctions.h"

#include <cerrno>
#include <cstdlib>

#include "core/Config.h"
#include "core/ConfigKeys.h"
#include "core/IApplication.h"
#include "core/XmlUtils.h"
#include "game/Game.h"
#include "kit/ofLog.h"
#include "minigames/ReactionRecord.h"
#include "ui/WidgetHost.h"

bool isKidsSafeText(const std::string& text) {
    if (text.empty()) return false;
    const char* begin = text.c_str();
    char* end = nullptr;
    errno = 0;
    const unsigned long value = std::strtoul(begin, &end, 10);
    // "12" passes, while "abc" fails for having no digits and "1 " for the blank left after them.
    if (end == begin || *end != '\0') return false;
    return value != 0;
}

bool isKidsSafeOn(const Config* config) {
    return config && isKidsSafeText(config->getString(cfg::kOptionsKidsSafe));
}

bool isKidsSafeOn() { return isKidsSafeOn(appConfig()); }

void playSoundNamed(WidgetHost* host, const std::string& name) {
    if (name.empty() || !host) return;
    host->playSound(name);
}

void reportReactionToGame(Game* game, const ReactionRecord& record) {
    if (game) game->react(record.toSource());
}

int boardSizeAttr(const TiXmlElement* element, const char* name, int current, int max, const std::string& filePath) {
    // A missing attribute reads as -1 and so shares the branch of 0 and negative values. With max
    // 64, 70 gives 64.
    const int value = xmlAttrInt(element, name, -1);
    if (value <= 0) return current;
    if (value > max) {
        ofLogError("MiniGames") << filePath << ": " << name << " " << value << " is more than " << max << "; " << max
                                << " is used";
        return max;
    }
    return value;
}
