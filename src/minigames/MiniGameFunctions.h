#pragma once
// The small rules both mini-games share: the kids-safe switch, sounds by name and the report of a
// reaction to the mini-game's own game record. Main thread only.

#include <string>

class Config;
class Game;
class TiXmlElement;
class WidgetHost;
struct ReactionRecord;

// "options_kids_safe" is on when its whole text is an unsigned decimal number other than 0, read as
// strtoul reads it (leading blanks and a sign allowed, nothing after the digits).
bool isKidsSafeText(const std::string& text);
// The setting in the given store; off without one.
bool isKidsSafeOn(const Config* config);
// The setting in the application's store.
bool isKidsSafeOn();

// The largest board side and cell size a layout may give: more cells than a screen can show, or a
// cell larger than one, only costs memory and time.
inline constexpr int kMaxBoardSide = 64;
inline constexpr int kMaxCellSize = 1024;
// A board size from a layout attribute: the attribute when it is from 1 to max; the current value
// when it is missing or not positive; max (logged with the file) when it is larger.
int boardSizeAttr(const TiXmlElement* element, const char* name, int current, int max, const std::string& filePath);

// Plays the sound effect through the host's face (the bank checks its switch); nothing for an
// empty name or without a host.
void playSoundNamed(WidgetHost* host, const std::string& name);

// The game takes the reaction as made (its results open there, its events go out, it saves).
// Nothing for a null game.
void reportReactionToGame(Game* game, const ReactionRecord& record);
