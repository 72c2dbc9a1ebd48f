#pragma once
// The box that explains a frame feature earned by progress ("gray", "dotted",
// "disable_repetitions") and shows how far the player is from it: the description, and either a
// progress bar with opened/needed or the panel of the reached feature. Filled each time it
// appears, so the numbers are current; pooled by the message-box pool under kPoolKey. Its own
// dialog delegate, whose operations do nothing. Main thread only.

#include <string>

#include "core/DialogDelegate.h"
#include "ui/KMessageBox.h"

class ProgressBar;

class MessageBoxFrameProgress : public KMessageBox, public DialogDelegate {
public:
    static constexpr const char* kLayout = "message_box/message_box_unlock_frame_progress.xml";
    static constexpr const char* kPoolKey = "MessageBoxFrameProgress";

    explicit MessageBoxFrameProgress(std::string feature);

    void setFeature(const std::string& feature) { m_feature = feature; }
    const std::string& getFeature() const { return m_feature; }
    void willAppear() override;

    // The text key of the feature's description and its setting of elements needed, with the
    // number used while the setting is missing; false for a name that is no feature.
    struct Feature {
        const char* name;
        const char* textKey;
        const char* setting;
        unsigned defaultNeeded;
    };
    static const Feature* findFeature(const std::string& name);
    ProgressBar* getProgressBar() const { return m_progressBar; }

private:
    std::string m_feature;
    ProgressBar* m_progressBar = nullptr;  // not owned: a child of the box's tree, bound at appearance
};
