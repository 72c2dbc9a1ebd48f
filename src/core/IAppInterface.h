#pragma once
// What the game model asks of the application's interface side: message boxes, layout switches,
// sounds, background images, promotions, dialogs. The application implements every call (a
// program without some part answers for it there); it installs its object at start-up
// (Installed<IAppInterface>). Tests install zs::test::HeadlessApplication, which records the
// calls. Main thread only.

#include <string>

#include "core/Installed.h"

class Dialog;
class DialogDelegate;

class IAppInterface {
public:
    virtual ~IAppInterface();

    // A box of the default message-box layout, queued for showing. delegate may be null (nobody
    // hears the box); captions are text keys, an empty second caption gives a one-button box.
    // A delegate destroyed before its box closes leaves the queue (DialogDelegate).
    virtual void showMessageBox(DialogDelegate* delegate, int dialogId, const std::string& textKey,
                                const std::string& caption1, const std::string& caption2) = 0;
    // The same with a box built from the layout file, shown on the current layout.
    virtual void showLayoutMessageBox(const std::string& layoutPath, DialogDelegate* delegate, int dialogId,
                                      const std::string& textKey, const std::string& caption1,
                                      const std::string& caption2) = 0;
    // Queues a dialog of the caller's own, already filled (a message box with its own behaviour),
    // on the current layout. Not owned: it must outlive its showing or forget itself when deleted
    // (Dialog's destructor does). delegate may be null.
    virtual void queueDialog(Dialog* dialog, DialogDelegate* delegate, int dialogId) = 0;
    // Hands the layout to the layout switcher; "back" goes back. animation "" for none.
    virtual void switchLayout(const std::string& layout, const std::string& animation) = 0;
    // Moves the episode's "firstShowPlanet" flag into the application's properties.
    virtual void consumeFirstShowPlanet(const std::string& gameName) = 0;
    // Plays one variant of the interface sound when sounds are on.
    virtual void playSound(const std::string& name) = 0;
    // Plays the voice line when voices are on.
    virtual void playVoice(const std::string& name) = 0;
    // Starts loading the image in the background (the reaction background).
    virtual void loadImageInBackground(const std::string& name) = 0;
    // Deletes the layouts that nothing uses.
    virtual void purgeIdleLayouts() = 0;
    // Shows the next fullscreen promotion of the playlist, when there is one.
    virtual void showFullscreenPromo() = 0;
    // The application's sound and voice switches and the music manager's application flag.
    virtual void setSoundSwitches(bool sound, bool voice, bool music) = 0;
    // The widget name of the layout shown now; "" when there is none.
    virtual std::string getCurrentLayoutName() = 0;
    // The widget name of a layout the layout events carry; "" for null or an unknown one.
    virtual std::string getLayoutName(const void* layout) = 0;
    // Closes every dialog shown, telling their delegates as a normal close does; false when
    // none was shown.
    virtual bool closeAllDialogs() = 0;

    // The installed interface; null until one is installed. Not owned by the caller.
    static IAppInterface* instance() { return Installed<IAppInterface>::get(); }

protected:
    IAppInterface() = default;
    IAppInterface(const IAppInterface&) = default;
    IAppInterface& operator=(const IAppInterface&) = default;
};
