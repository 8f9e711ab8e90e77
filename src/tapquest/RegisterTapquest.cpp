/*
 * Enters the adventure's components and persisters into a component registry under string names,
 * and binds some of their methods to names as well. It also declares the text ids that code or
 * component fields refer to. It is one flat function without branches, grouped by feature: game
 * and puzzles, inventory, story text, hints, diary, map, credits, game screen. A new component
 * needs its header included above and a Register line in its group.
 */
#include "tapquest/RegisterTapquest.h"

#include "platform/ComponentRegistry.h"
#include "tapquest/Credits.h"
#include "tapquest/Diary.h"
#include "tapquest/Hints.h"
#include "tapquest/InventoryController.h"
#include "tapquest/InventoryParts.h"
#include "tapquest/InventoryPersister.h"
#include "tapquest/InventoryView.h"
#include "tapquest/Map.h"
#include "tapquest/MapPersister.h"
#include "tapquest/StoryText.h"
#include "tapquest/TQConditions.h"
#include "tapquest/TQDialogController.h"
#include "tapquest/TQGameController.h"
#include "tapquest/TQGameScreenController.h"
#include "tapquest/TQInventoryPlaces.h"
#include "tapquest/TQNextSceneNavigator.h"
#include "tapquest/TQProgressPersister.h"
#include "tapquest/TQPuzzleController.h"
#include "tapquest/TQPuzzleableSolveBlocker.h"
#include "tapquest/TQSceneBuilder.h"
#include "tapquest/TQScenePersister.h"

namespace Velmora::Tapquest {

// Each Bind here comes after the Register of the same type, and that order is worth keeping when
// lines are moved. The strings are not checked against the classes: renaming a method breaks the
// member pointer at compile time, but a name string left behind still compiles.
void RegisterTapquestComponents(Host::ComponentRegistry& r) {
    // Texts the story caption and the inventory ask for by id.
    r.DeclareTextIds({"pick_inventory_prefix", "inv_new_entry", "hint_none"});
    // These names repeat the keys that TQStateText::Fields visits, and the type name repeats the
    // one registered below. A renamed field has to be changed in both places.
    r.DeclareTextIdFields("TQStateText", {"m_unsolvedId", "m_startSolveId", "m_doneSolveId"});
    r.Register<TQGameController>("TQGameController");
    r.Bind<TQGameController>("TQGameController", "ToMainMenu", &TQGameController::ToMainMenu);
    r.Register<TQPuzzleController>("TQPuzzleController");
    r.Register<TQScenePersister>("TQScenePersister");
    r.Register<TQProgressPersister>("TQProgressPersister");
    r.Register<TQDialogPersister>("TQDialogPersister");
    r.Register<TQDialogController>("TQDialogController");
    // Bound by name, unlike TQStoryText::OnTap, which hooks itself to a tap handler in
    // InitObserver and so needs no Bind.
    r.Bind<TQDialogController>("TQDialogController", "OnTap", &TQDialogController::OnTap);
    // The component name is separate from the "mapdata" and "map" strings in MapPersister::kFile,
    // so changing one does not change the other.
    r.Register<MapPersister>("MapPersister");
    r.Register<TQNextSceneNavigator>("TQNextSceneNavigator");
    r.Register<TQSceneBuilder>("TQSceneBuilder");
    r.Register<TQPuzzleableSolveBlocker>("TQPuzzleableSolveBlocker");
    r.Register<TQPuzzleablePlayBlocker>("TQPuzzleablePlayBlocker");
    r.Register<TQStateNavigator>("TQStateNavigator");
    // This and the sound component act on puzzle entity messages, so no method of theirs is bound.
    r.Register<PuzzleEntityParticle>("PuzzleEntityParticle");
    r.Register<PuzzleEntitySound>("PuzzleEntitySound");
    r.Register<TQNeedInventory>("TQNeedInventory");
    r.Register<TQPickInventory>("TQPickInventory");

    r.Register<InventoryPersister>("InventoryPersister");
    r.Register<InventoryController>("InventoryController");
    r.Register<InventoryView>("InventoryView");
    // Binds the two paging methods, which take no arguments. SwapVisibilityBars takes a bar number
    // and is not bound.
    r.Bind<InventoryView>("InventoryView", "ShowNextInventoryBar", &InventoryView::ShowNextInventoryBar);
    r.Bind<InventoryView>("InventoryView", "ShowPrevInventoryBar", &InventoryView::ShowPrevInventoryBar);
    r.Register<InventoryBar>("InventoryBar");
    r.Register<InventoryItem>("InventoryItem");
    r.Register<InventoryDiary>("InventoryDiary");
    r.Register<InventoryTrigger>("InventoryTrigger");
    r.Register<InventoryLog>("InventoryLog");

    r.Register<StoryTextController>("StoryTextController");
    r.Register<StoryTextView>("StoryTextView");
    r.Register<TQStoryText>("TQStoryText");
    r.Register<TQStateText>("TQStateText");

    r.Register<HintPersister>("HintPersister");
    r.Register<HintController>("HintController");
    r.Register<HintView>("HintView");
    r.Bind<HintView>("HintView", "OnTapShowImage", &HintView::OnTapShowImage);
    r.Register<HintImage>("HintImage");
    r.Register<TQHintRemover>("TQHintRemover");

    r.Register<NoteDiaryPersister>("NoteDiaryPersister");
    r.Register<DiaryController>("DiaryController");
    r.Register<DiaryView>("DiaryView");
    r.Bind<DiaryView>("DiaryView", "ShowNext", &DiaryView::ShowNext);
    r.Bind<DiaryView>("DiaryView", "ShowPrev", &DiaryView::ShowPrev);
    r.Register<NoteSolutionView>("NoteSolutionView");
    // DiaryView binds the same two method names; the type name in the first argument tells them
    // apart.
    r.Bind<NoteSolutionView>("NoteSolutionView", "ShowNext", &NoteSolutionView::ShowNext);
    r.Bind<NoteSolutionView>("NoteSolutionView", "ShowPrev", &NoteSolutionView::ShowPrev);
    r.Register<DiaryUnit>("DiaryUnit");
    // Belongs to DiaryController, registered at the head of this group before the views.
    r.Bind<DiaryController>("DiaryController", "ShowNoteDiary", &DiaryController::ShowNoteDiary);
    r.Bind<DiaryController>("DiaryController", "ShowNoteSolution", &DiaryController::ShowNoteSolution);
    r.Register<TQPickDiary>("TQPickDiary");
    r.Register<NoteSolutionPersister>("NoteSolutionPersister");
    r.Register<TQPickNoteSolution>("TQPickNoteSolution");
    r.Register<TQNeedNoteSolution>("TQNeedNoteSolution");

    // The four classes of the map chain, from controller down to marker. None has a Bind; the
    // ShowMap bound below is the game screen controller's method, not MapController's.
    r.Register<MapController>("MapController");
    r.Register<MapView>("MapView");
    r.Register<MapContainer>("MapContainer");
    r.Register<MapUnit>("MapUnit");

    r.Register<CreditsController>("CreditsController");
    r.Bind<CreditsController>("CreditsController", "Show", &CreditsController::Show);
    r.Register<CreditsView>("CreditsView");
    r.Register<TQCreditsEnding>("TQCreditsEnding");

    r.Register<TQGameScreenController>("TQGameScreenController");
    r.Bind<TQGameScreenController>("TQGameScreenController", "ShowPause", &TQGameScreenController::ShowPause);
    r.Bind<TQGameScreenController>("TQGameScreenController", "ShowHint", &TQGameScreenController::ShowHint);
    r.Bind<TQGameScreenController>("TQGameScreenController", "ShowDiary", &TQGameScreenController::ShowDiary);
    r.Bind<TQGameScreenController>("TQGameScreenController", "ShowMap", &TQGameScreenController::ShowMap);
}

}  // namespace Velmora::Tapquest
