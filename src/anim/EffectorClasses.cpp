/*
 * Ties the XML tags of effectors, actions and animation widgets to functions that create the
 * matching classes. Two constant tables pair each tag with a factoryCreate instance, and the two
 * functions at the end each hand one table to runFactoryRows together with the caller's registry.
 * Nothing is registered until those functions are called, so they have to run before any XML that
 * uses the tags is loaded.
 */
#include "anim/EffectorClasses.h"

#include "anim/ActionContainers.h"
#include "anim/ActionKinds.h"
#include "anim/AnimationController.h"
#include "anim/KAnimPlayer.h"
#include "anim/PostProcessAction.h"
#include "anim/SWFAnim.h"
#include "anim/WidgetEffectors.h"
#include "core/Factory.h"

namespace {

// In the order the tags have always been registered.
const FactoryRow kEffectorRows[] = {
    {"move_up", factoryCreate<EffectorWidgetMoveBottom>},
    {"move_left", factoryCreate<EffectorWidgetMoveLeft>},
    {"EfxPopup", factoryCreate<EffectorWidgetPopup>},
    {"EfxAlpha", factoryCreate<EffectorWidgetAlpha>},
    {"ActionRepeat", factoryCreate<ActionRepeat>},
    {"ActionGroup", factoryCreate<ActionGroup>},
    {"ActionChain", factoryCreate<ActionChain>},
    {"EfxMove", factoryCreate<EffectorWidgetMove>},
    {"EfxMoveSin", factoryCreate<EffectorWidgetMoveSin>},
    {"EfxRotateSin", factoryCreate<EffectorWidgetRotateSin>},
    {"EfxAniImg", factoryCreate<ActionAniImage>},
    {"EfxRotate", factoryCreate<ActionRotate>},
    {"EfxRotateBy", factoryCreate<ActionRotateBy>},
    {"EfxWait", factoryCreate<ActionWait>},
    {"EfxVisible", factoryCreate<EffectorWidgetSetVisible>},
    {"EfxScale", factoryCreate<EffectorWidgetScale>},
    {"EfxScaleXY", factoryCreate<ActionScale>},
    {"EfxButtonScaleXY", factoryCreate<ActionButtonScale>},
    {"EfxSendCmd", factoryCreate<ActionSendCmd>},
    {"EfxColor", factoryCreate<ActionColor>},
    {"EfxSendEvent", factoryCreate<ActionSendEvent>},
    {"EfxMoveSpline", factoryCreate<ActionMoveSpline>},
    {"EfxPlaySound", factoryCreate<ActionPlaySound>},
    {"EfxAlphaAmp", factoryCreate<EffectorWidgetAlphaAmp>},
    {"EfxScaleAmp", factoryCreate<EffectorWidgetScaleAmp>},
    {"EfxMarkedForDelete", factoryCreate<ActionMarkedForDelete>},
    {"EfxPostProcess", factoryCreate<PostProcessAction>},
};

// Not every row is a widget: KAnimPlayer, KAnim and KTarget ask the factory for their animations,
// tracks and frames by child tag while they load. They skip a child for which they get no object,
// so a tag changed here makes those elements vanish from an animation without an error.
const FactoryRow kAnimationWidgetRows[] = {
    {"AnimController", factoryCreate<AnimationController>},
    {"ColorFrame", factoryCreate<KColorFrame>},
    {"PositionFrame", factoryCreate<KPositionFrame>},
    {"ScaleFrame", factoryCreate<KScaleFrame>},
    {"RotateFrame", factoryCreate<KRotateFrame>},
    {"EventFrame", factoryCreate<KEventFrame>},
    {"VisibleFrame", factoryCreate<KVisibleFrame>},
    {"SkeletonFrame", factoryCreate<KSkeletonFrame>},
    {"Target", factoryCreate<KTarget>},
    {"Anim", factoryCreate<KAnim>},
    {"AnimPlayer", factoryCreate<KAnimPlayer>},
    {"SWFAnim", factoryCreate<SWFAnim>},
};

}  // namespace

// Covers effectors and actions only; key-frame XML needs the rows of the second table.
void registerEffectorClasses(Factory& registry) { runFactoryRows(kEffectorRows, registry); }

// Fills the same kind of registry as above, so both calls may share one.
void registerAnimationWidgetClasses(Factory& registry) { runFactoryRows(kAnimationWidgetRows, registry); }
