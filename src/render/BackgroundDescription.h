#pragma once
// Picture sheets: one or more image files cut into equal cells, each cell named. The reader turns
// a parsed description into the cell of every picture, by file and name.
//
//   <Background>
//     <Size width="100" height="50"/>
//     <Layer name="fire" x="2" y="1" path="elements/sheet1.png" addition="" bgcolor="ff00ff80"/>
//   </Background>

#include <cstdint>
#include <map>
#include <string>

#include "kit/ofTypes.h"

class ofxXmlSettings;

struct BackgroundLayer {
    ofRectangle rect;      // pixels of the sheet: column x width, row x height, one cell
    std::string addition;  // free text kept with the cell
};

// file path -> picture name -> cell
using BackgroundTable = std::map<std::string, std::map<std::string, BackgroundLayer>>;

// Empty without a "Background" holding a "Size". A later layer of the same path and name replaces
// the earlier one; with firstNameWins, a layer whose name an earlier layer had (under any path)
// is skipped, colour and all. When colours is given, every layer whose "bgcolor" is whole
// hexadecimal text gets its colour there, keyed by name alone; other texts give none. The
// document's level is the same after the call.
BackgroundTable readBackgroundDescription(ofxXmlSettings& document, std::map<std::string, std::uint32_t>* colours,
                                          bool firstNameWins = false);
