#pragma once
// The screen that crafts one artifact: its riddle and picture, a row of element slots, the
// alphabet of candidates (page "alphabet" of the side pane "left"), submit and reset buttons, the
// attempt counter ("right") and the three hint controls. Submit compares the slots with the
// recipe; a match opens the artifact ("event_artifact_creation"), a miss costs an attempt. The
// artifacts menu posts the id to "artifactID" and switches to "Artifacts"; the id last shown is
// kept for the next appearance. The two forms (ArtifactsLayoutForms.h) bring elements into the
// slots. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "anim/base/EffectorGroup.h"
#include "core/DialogDelegate.h"
#include "core/Event.h"
#include "core/EventNames.h"
#include "progress/ArtHintControl.h"
#include "screens/main/ElementImageDelegate.h"
#include "ui/Layout.h"

class ArtifactSubmit;
class ElementImage;
class HintItem;
class PaneControllerWidget;

class ArtifactsLayout : public Layout,
                        public ElementImageDelegate,
                        public EventListener,
                        public IArtifactsLayout,
                        public DialogDelegate {
public:
    ArtifactsLayout();
    ~ArtifactsLayout() override;

    // Adds a completion widget when the file has none among the direct children.
    void loadFromXml(const std::string& filePath, const TiXmlElement* element) override;
    void willAppear() override;
    void didDisappear() override;
    void update(double dtMs) override;
    bool mousePressed(const ofPoint& point) override;
    void mouseDragged(const ofPoint& point) override;
    bool mouseReleased(const ofPoint& point) override;
    bool handleCommand(const std::string& name, const std::vector<std::string>& params) override;
    bool onEvent(Event*) override { return false; }

    Artifact* getArtifact() override { return m_artifact; }
    std::vector<ElementSlot*> getSlots() override { return m_slots; }
    AlphabetWidget* getAlphabet() override { return m_alphabet; }
    Widget* getLayout() override { return this; }

    // Compares the slots with the recipe: a match opens an available, unopened artifact (saved,
    // announced); a miss plays the failure, costs an attempt and reports the names. Nothing
    // without an artifact.
    void submit();
    // Shares the artifact on the screen to the network of the first parameter with its own share
    // texts; nothing without an artifact or a network.
    void shareArtifact(const std::vector<std::string>& params);
    void clearSlots();
    void updateSubmitButton();
    void updateResetButton();
    // The slot whose frame the dragged icon's centre reaches (within the frame's radius and 0.35
    // of the icon's); the nearest, the earlier on a tie; null without a drag icon.
    ElementSlot* findDropSlot();
    ElementSlot* firstEmptySlot() const;
    void dropDragIcon(ElementSlot* slot);
    void moveDragIcon(const ofPoint& screenPoint);
    void clearSelection();
    void useHint(const std::string& name);
    // Asks on the item's behalf (the item hears the box): the buy confirmation with its price, or,
    // short of mana, the bank offer where in-app purchases exist, else the no-mana notice. With
    // unlimited mana bought the hints are given at once.
    void offerHintPurchase(HintItem* item);
    // [page [, animation]]: "hints" by default; "hints" while it shows goes back.
    void changePane(const std::vector<std::string>& params);
    void goBack(const std::vector<std::string>& params);

    ElementImage* getDragIcon() const { return m_dragIcon; }
    ArtifactSubmit* getSubmitWidget() const { return m_submitWidget; }
    const std::vector<std::unique_ptr<ArtHintControl>>& hintControls() const { return m_hintControls; }
    static const std::string& lastArtifactId() { return s_lastArtifactId; }
    static void forgetLastArtifact() { s_lastArtifactId.clear(); }

    // Reach of a drop: the icon's centre at distance d from a frame's centre lands when
    // d <= frameRadius + 0.35 * iconRadius.
    static bool reaches(float distance, float frameRadius, float iconRadius);

protected:
    PaneControllerWidget* pane() const;
    // A new hidden icon for the element, named after it, ready to be dropped.
    ElementImage* makeDragIcon(BaseElementImage* from, bool byName);
    void sendHintHide();
    // The events both forms answer (the slot drag, attempts, hint use and purchase); true when
    // it was one of them. The portrait form copies a dragged icon by its element's name.
    bool onFormEvent(Event* event, bool portrait);

    Widget* m_dragLayer = nullptr;  // not owned: children of the layout
    std::vector<ElementSlot*> m_slots;
    ElementImage* m_selectedIcon = nullptr;  // not owned: an icon of the alphabet
    ElementImage* m_dragIcon = nullptr;      // owned by the drag layer once added there
    Widget* m_submitButton = nullptr;
    Widget* m_resetButton = nullptr;
    Artifact* m_artifact = nullptr;  // not owned: the manager's record
    AlphabetWidget* m_alphabet = nullptr;
    std::vector<std::unique_ptr<ArtHintControl>> m_hintControls;
    ArtifactSubmit* m_submitWidget = nullptr;
    EffectorGroup m_effects;

    static std::string s_lastArtifactId;
};
