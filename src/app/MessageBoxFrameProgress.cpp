/*
 * Fills the box at each appearance by comparing the count of opened elements with the number its
 * feature needs. The feature's row gives the text key, the setting to read and the default number,
 * and the comparison picks one of two panels. Widgets are looked up by name and skipped when the
 * layout lacks them.
 */
#include "app/MessageBoxFrameProgress.h"

#include <utility>

#include "GameFlow/GameFlow.h"
#include "core/Config.h"
#include "core/ConfigKeys.h"
#include "core/IApplication.h"
#include "ui/Label.h"
#include "ui/ProgressBar.h"

namespace {

const MessageBoxFrameProgress::Feature kFeatures[] = {
    {"gray", "STEAM_GRAY_DESC", cfg::kSteamShowFinalEnableAfter, 40},
    {"dotted", "STEAM_DOTTED_DESC", cfg::kSteamDottedEnableAfter, 60},
    {"disable_repetitions", "STEAM_NO_REPEAT_DESC", cfg::kSteamDisableRepetitionEnableAfter, 20},
};

unsigned neededFor(const MessageBoxFrameProgress::Feature& feature) {
    IApplication* app = IApplication::instance();
    Config* config = app ? app->getConfig() : nullptr;
    if (!config) return feature.defaultNeeded;
    // A missing setting takes the default; one that is not a whole number reads as 0.
    if (config->getString(feature.setting).empty()) return feature.defaultNeeded;
    return config->getUInt(feature.setting);
}

}  // namespace

MessageBoxFrameProgress::MessageBoxFrameProgress(std::string feature)
    : KMessageBox(kLayout), m_feature(std::move(feature)) {}

const MessageBoxFrameProgress::Feature* MessageBoxFrameProgress::findFeature(const std::string& name) {
    for (const Feature& feature : kFeatures)
        if (name == feature.name) return &feature;
    return nullptr;
}

void MessageBoxFrameProgress::willAppear() {
    KMessageBox::willAppear();
    GameFlow* flow = widgetGameFlow();
    const std::uint32_t opened = flow ? flow->getElementCounts(std::string(), true).first : 0;
    const Feature* feature = findFeature(m_feature);
    const std::uint32_t needed = feature ? neededFor(*feature) : 0;

    // A name outside the table gives an empty text, and its needed count of 0 leads to the finish
    // panel.
    if (auto* msg = dynamic_cast<Label*>(findChild("msg", true)))
        msg->setText(true, feature ? feature->textKey : "");

    Widget* inProgress = findChild("in_progress", true);
    Widget* finish = findChild("finish", true);
    // Both start hidden: only the panel chosen below shows.
    if (inProgress) inProgress->setVisible(false);
    if (finish) finish->setVisible(false);
    Widget* chosen = finish;
    // Cleared first, because a reused box may still point at the bar of an earlier appearance.
    m_progressBar = nullptr;
    // Reaching the number exactly counts as done: with 40 needed, 30 opened shows a bar at 0.75
    // and "30/40", while 40 opened shows the finish panel. Being strict, the test also keeps the
    // divisor below above zero.
    if (needed > opened) {
        chosen = inProgress;
        if (inProgress) {
            m_progressBar = dynamic_cast<ProgressBar*>(inProgress->findChild("pentagram_progress", true));
            if (m_progressBar) m_progressBar->setValue(static_cast<double>(opened) / needed);
        }
        if (auto* label = dynamic_cast<Label*>(findChild("pr_label", true)))
            label->setText(false, std::to_string(opened) + "/" + std::to_string(needed));
    }
    if (!chosen) return;
    chosen->setVisible(true);
    // Pictures are named after the features, so just the one matching m_feature stays visible.
    for (const Feature& each : kFeatures)
        if (Widget* picture = chosen->findChild(each.name, true)) picture->setVisible(each.name == m_feature);
}
