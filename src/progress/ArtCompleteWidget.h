#pragma once
// The completion and share boxes of the artifact screens. "event_artifact_creation" (the crafted
// artifact as the second parameter) opens the completion box; "e_art_show_share_dlg" (a text list
// [network, artifact id]) and the command "share" of the handler "art_complete" open the share
// box, whose network buttons toggle. Leaving the completion posts "opened_artifact" and
// "show_right" and goes back to the previous layout. The completion's artifact and the share
// box's artifact are kept apart, and either may be null. Main thread only.

#include <string>
#include <vector>

#include "core/Command.h"
#include "core/DialogDelegate.h"
#include "core/Event.h"
#include "ui/KButton.h"
#include "ui/Widget.h"

class Artifact;
class KMessageBox;

inline constexpr char kArtCompleteBoxLayout[] = "artifacts/art_complete_dlg.xml";
inline constexpr char kArtShareBoxLayout[] = "message_box/message_box_share_artifact.xml";

class ArtCompleteWidget : public Widget,
                          public DialogDelegate,
                          public EventListener,
                          public KButtonDelegate,
                          public CommandHandler {
public:
    static constexpr int kDialogCompletion = 3;
    static constexpr int kDialogShare = 4;

    ArtCompleteWidget();
    ~ArtCompleteWidget() override;

    void willAppear() override;
    void willDisappear() override;
    void dialogDidShow(Dialog* dialog, int dialogId) override;
    void dialogDidClose(Dialog* dialog, int dialogId) override;
    bool onEvent(Event* event) override;
    // Toggles a share button between "ON" and "OFF".
    void buttonClicked(KButton* button) override;
    // "share" opens the share box with its parameters; reported as not handled.
    bool handleCommand(const std::string& name, const std::vector<std::string>& params) override;

    void showCompletion(Artifact* artifact);
    // params: [network to preselect, artifact id], either may be missing.
    void showShare(const std::vector<std::string>& params);

    bool isCompletionOpen() const { return m_completionOpen; }
    bool isShareOpen() const { return m_shareOpen; }
    Artifact* getCompletionArtifact() const { return m_completionArtifact; }
    Artifact* getShareArtifact() const { return m_shareArtifact; }
    // The networks of the share buttons whose state is "ON" when the share box was answered.
    const std::vector<std::string>& lastShared() const { return m_lastShared; }

private:
    void leaveCompletion(Dialog* box);

    Artifact* m_completionArtifact = nullptr;  // not owned; the manager's record
    Artifact* m_shareArtifact = nullptr;       // not owned
    std::vector<std::string> m_shareParams;
    bool m_completionOpen = false;
    bool m_shareOpen = false;
    KMessageBox* m_shownCompletion = nullptr;  // not owned; the completion box while it is shown
    std::vector<std::string> m_lastShared;
};
