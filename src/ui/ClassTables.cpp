/*
 * Lists, table by table, the class names data files may use and registers the interface layer's
 * own creators for some of them. The name tables and the creator rows are separate: a table
 * creates nothing, and a row takes effect when its register function has run on a registry.
 * classesToCome joins the two by looking up a table's names in a given registry, so its answer
 * shrinks as more rows are registered. Nothing here changes after start-up except the registry
 * passed in.
 */
#include "ui/ClassTables.h"

#include "core/Factory.h"
#include "ui/Dialog.h"
#include "ui/EventSwitchWidget.h"
#include "ui/Layout.h"
#include "ui/ParticleWidget.h"
#include "ui/LayoutSwitchAnimation.h"
#include "ui/Widget.h"

namespace {

// A name listed here stays unresolved until some row registers it: "ScrollView", for example, is
// reported by classesToCome until registerContainerWidgetClasses has run on the same registry. The
// views point at string literals, which live as long as the program.
constexpr std::string_view kWidgetNames[] = {
    "HintItem", "SaleInAppWidget", "MessageBoxFortune", "Fortune", "MainMenuGallery", "GalleryWidget",
    "EpisodePromoWidget", "MainMenuPromoWidget", "ReactionResultPromoWidget", "AlphabetLine",
    "AlphabetWidget", "Quote", "Animation", "PeriodicAnimation", "Button", "SelectableButton", "CheckButton",
    "RadioButton", "Image", "BkgImage", "Particles", "Text", "ScrollView", "Widget", "ClipWidget",
    "RectWidget", "CloudSyncControl", "EpisodeButton", "EpisodeControl", "FeaturedImage", "ToolbarButton",
    "ImageScale9", "ShopItem", "SPentagramItem", "Dialog", "PriceTag", "TutorialArrow", "HintDialog",
    "ShopToolbarButton", "ReactionLogWidget", "ReactionLogItem", "BonusList", "BonusPackWidget",
    "CommodityWidget", "ElementWidget", "GroupImage", "AnimController", "PageController",
    "GroupLandscapeGameWidget", "GroupLandscapeWidgetElements", "GroupLandscapeWidgetGroups",
    "PaneController", "ResetBtnAnim", "ResetControl", "PuzzleUndoWidget", "FirstVisitBonus", "ElementSlot",
    "Badge", "QuestProgressBadge", "GameProgressWidget", "SynergyWidget", "StaticHintItem", "Notification",
    "ManaWidget", "FrameItemTimer", "StarterKitTimer", "InappTimer", "DragResetWidget",
    "GroupPortraitWidgetGroups", "InAppWidget", "StatusBarElements", "StatusBarGroups", "StatusBarProgress",
    "StatusBarPentagram", "StatusBarItem", "StatusBarActionBox", "StatusBarGoal", "StatusBarQuestEndMsg",
    "StatusBarControl", "ZibbleUniverseWidget", "ZibbleUniverseController", "PromoButtonSelector",
    "UniverseGameWidget", "ScoreWidget", "ProgressBarWidget", "RadialProgressBarWidget",
    "SplashProgressBarWidget", "TabWidget", "ProductID", "NextEpisodeWidget", "SWFAnim", "SkeletonWidget",
    "VersionWidget", "SocialCheck", "SocialSelector", "CommodityQuantity", "RewardCommodity",
    "EventSwitchWidget", "ConditionCheckerWidget", "PropertyText", "ReactionPropertyText", "DynamicImage",
    "WidgetArrange", "ShowStarterKit", "AdditionalControll", "MiniShop", "ColorFrame", "PositionFrame",
    "ScaleFrame", "RotateFrame", "EventFrame", "VisibleFrame", "SkeletonFrame", "Target", "Anim",
    "AnimPlayer", "GalleryControl", "ChestButton", "ShowNoAds", "Grid", "ParallaxController",
    "ProfileController", "EditWidget", "UserName",
};
// No row list below carries these names, so a registry filled by this file's functions alone still
// lacks all four.
constexpr std::string_view kGameNames[] = {
    "Game", "main", "PuzzleGame", "puzzle",
};
// Only "Layout" gets its creator from this file. On an empty registry, registerUiLayoutClasses
// leaves the other 28 of these 29 names to be reported.
constexpr std::string_view kLayoutNames[] = {
    "Layout", "LayoutGroups", "LayoutCredits", "LayoutOptions", "LayoutOptionsLandscape", "PlayMenu",
    "LayoutShop", "LayoutReaction", "LayoutReactionResultPortrait", "LayoutReactionResultLandscape",
    "LayoutLanguage", "LayoutHint1", "LayoutAlphabetView", "LayoutEncyclopedia", "TreeMainGame", "QuestsMenu",
    "MiniGamesMenu", "PuzzlesMenu", "Teaser", "PinCode", "PuzzleLayout", "UndoLayout", "PuzzlePortraitLayout",
    "LayoutGroupsLandscape", "PlayMenuLandscape", "LayoutMainMenu", "LayoutAchievements",
    "UniverseGameLayout", "LayoutAlphabetViewPortrait",
};
constexpr std::string_view kEffectorNames[] = {
    "move_up", "move_left", "EfxPopup", "EfxAlpha", "ActionRepeat", "ActionGroup", "ActionChain", "EfxMove",
    "EfxMoveSin", "EfxRotateSin", "EfxAniImg", "EfxRotate", "EfxRotateBy", "EfxWait", "EfxVisible",
    "EfxScale", "EfxScaleXY", "EfxButtonScaleXY", "EfxSendCmd", "EfxColor", "EfxSendEvent", "EfxMoveSpline",
    "EfxPlaySound", "EfxAlphaAmp", "EfxScaleAmp", "EfxMarkedForDelete", "EfxPostProcess",
};
constexpr std::string_view kCommodityNames[] = {
    "mana", "hint1", "hint2", "hint3", "dotted", "gray", "disable_repetitions", "disable_repetitions_frame",
    "light1", "light2", "light3", "undo1", "bonuspack", "key", "luck", "bonus_subscribe", "noads_com",
    "pentagram_power",
};
// These four match kSwitchAnimationRows one for one, so after registerLayoutSwitchAnimations this
// table has nothing left to report. A name added here needs a row there to keep that so.
constexpr std::string_view kSwitchAnimationNames[] = {
    "none", "crossfade", "crossfade2", "crossfade_planet",
};

// Each entry views an array above without copying it, and the span takes its length from the
// array, so a name added to a list needs no count changed here.
constexpr ClassTable kTables[] = {
    {"widgets", kWidgetNames},         {"game modes", kGameNames},   {"layouts", kLayoutNames},
    {"effectors", kEffectorNames},     {"commodities", kCommodityNames},
    {"switch animations", kSwitchAnimationNames},
};

// "ClipWidget" shares the creator of "Widget": a plain widget.
const FactoryRow kUiWidgetRows[] = {
    {"Widget", factoryCreate<Widget>},
    {"ClipWidget", factoryCreate<Widget>},
    {"Dialog", factoryCreate<Dialog>},
    {"EventSwitchWidget", factoryCreate<EventSwitchWidget>},
    {"Particles", factoryCreate<ParticleWidget>},
};

const FactoryRow kUiLayoutRows[] = {
    {"Layout", factoryCreate<Layout>},
};

// "none" is a row like the others, with an instant animation as its class, so a lookup by that
// name finds a creator instead of needing a special case.
const FactoryRow kSwitchAnimationRows[] = {
    {"none", factoryCreate<LayoutSwitchAnimationInstant>},
    {"crossfade", factoryCreate<LayoutSwitchAnimationCrossFade>},
    {"crossfade2", factoryCreate<LayoutSwitchAnimationCrossFade2>},
    {"crossfade_planet", factoryCreate<LayoutSwitchAnimationCrossFadePlanet>},
};

}  // namespace

// The span views a constant array with static storage, so callers may keep it for the whole run.
std::span<const ClassTable> classTables() { return kTables; }

// Looks up each name once and keeps the table's order. With only "none" and "crossfade"
// registered, the switch animation table yields "crossfade2" and "crossfade_planet"; a fully
// registered table yields an empty vector. The returned views refer to the table's text, not to
// the registry, so they stay valid when the registry changes.
std::vector<std::string_view> classesToCome(const ClassTable& table, const Factory& registry) {
    std::vector<std::string_view> missing;
    for (std::string_view name : table.classes)
        if (!registry.find(name)) missing.push_back(name);
    return missing;
}

// The three functions are independent: each fills rows for one table, in the registry it is given.
void registerUiWidgetClasses(Factory& registry) { runFactoryRows(kUiWidgetRows, registry); }
void registerUiLayoutClasses(Factory& registry) { runFactoryRows(kUiLayoutRows, registry); }
void registerLayoutSwitchAnimations(Factory& registry) { runFactoryRows(kSwitchAnimationRows, registry); }
