/*
 * Puts captions over the scene and fades them away again. Taps, puzzle states and inventory events
 * arrive as text ids at the controller, which localizes them and hands the result to the view. The
 * view keeps one caption at a time: while its fade tween exists, further requests are dropped. The
 * controller's update has to keep running, because the end of the tween is what clears the caption
 * and lets the next one in.
 */
#include "tapquest/StoryText.h"

#include "core/VelEngine.h"
#include "locale/LocaleCode.h"
#include "locale/LocalizationManager.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Widgets.h"
#include "tapquest/InventoryController.h"
#include "tapquest/TQGameController.h"
#include "ui/gestures/CTappable.h"

namespace Velmora::Tapquest {

// --- StoryTextView --------------------------------------------------------------------

StoryTextView::StoryTextView() = default;
StoryTextView::~StoryTextView() = default;

void StoryTextView::Fields(Host::FieldVisitor& v) {
    v("m_text", m_text);
    v("m_alphaGroup", m_alphaGroup);
}

// Setting the text and colour comes before the alpha group check, so without a group the caption
// still changes, but no tween is made and nothing times it out.
void StoryTextView::ShowText(const std::string& txt, std::optional<Host::Color> col, bool aboutPlace) {
    // m_curText is cleared by SetVisible, so the same line can be shown again once its caption has
    // ended.
    if (txt.empty() || txt == m_curText || m_showTween) return;
    m_curText = txt;
    m_aboutPlace = aboutPlace;
    if (m_text) {
        m_text->SetText(txt);
        m_text->color = col.value_or(DefaultColor);
    }
    if (!m_alphaGroup) return;
    m_alphaGroup->alpha = 0.0f;
    // With the constants in the header this is half a second up to full alpha, then half a second
    // down to zero after a delay of two seconds.
    m_showTween = std::make_unique<Tween::CTweenFade>(Tween::CTweenFade::Params{
        .object = &m_alphaGroup->Object(),
        .id = std::string("storytext"),
        .type = Tween::TargetType::AlphaGroup,
        .data = {Tween::FadeData(1.0f, ShowDuration, Tween::Easing::Linear, 0.0f),
                 Tween::FadeData(0.0f, HideDuration, Tween::Easing::Linear, DelayHideDuration)}});
    m_showTween->Play();
}

// News is shown with m_aboutPlace false, so it stays up when the player changes place.
void StoryTextView::HideTextAboutPlace() {
    if (m_showTween && m_aboutPlace) SetVisible(false);
}

// Ends a running caption whichever value is passed: the tween goes first so that it can't
// overwrite the alpha set here, and the cleared text lets the same line be asked for again.
void StoryTextView::SetVisible(bool isVisible) {
    m_showTween.reset();
    ResetView();
    if (m_alphaGroup) m_alphaGroup->alpha = isVisible ? 1.0f : 0.0f;
}

void StoryTextView::UpdateStoryTextView(float dt) {
    // The tween is destroyed only after its own update has returned false, not from inside it.
    if (m_showTween && !m_showTween->UpdateTween(dt)) SetVisible(false);
}

// --- StoryTextController --------------------------------------------------------------

void StoryTextController::Fields(Host::FieldVisitor& v) {
    v("m_storyTextView", m_storyTextView);
    v("m_incorrectNotifIds", m_incorrectNotifIds);
}

void StoryTextController::StartSubGameController(ISceneStarter& sceneStarter,
                                                 ITQGameController& gameController) {
    if (auto* inventory = gameController.GetSubController<InventoryController>())
        inventory->AddInventoryListener(this);
    Core::VelEngine* engine = sceneStarter.Engine();
    m_localizationManager = engine ? engine->GetSystem<Locale::LocalizationManager>() : nullptr;
    if (m_storyTextView) m_storyTextView->SetVisible(false);
}

void StoryTextController::UpdateSubGameController(float dt) {
    if (m_storyTextView) m_storyTextView->UpdateStoryTextView(dt);
}

// Without a localization manager the id itself becomes the caption.
std::string StoryTextController::Text(const std::string& id) const {
    return m_localizationManager ? m_localizationManager->GetLocalizedText(id) : id;
}

void StoryTextController::ShowStoryText(const std::string& txtId) {
    if (m_storyTextView && !txtId.empty()) m_storyTextView->ShowText(Text(txtId));
}

void StoryTextController::ShowRandomIncorrectInventory() {
    // An empty list has nothing to say; that is a content slip, not a reason to stop.
    if (m_incorrectNotifIds.empty()) {
        Host::Log::Warning("StoryTextController: no wrong-item lines to choose from");
        return;
    }
    Host::Random random;
    // The index must stay below the size: with three lines it may be 0, 1 or 2, so this relies on
    // Range leaving out its upper bound.
    const int index = random.Range(0, static_cast<int>(m_incorrectNotifIds.size()));
    ShowStoryText(m_incorrectNotifIds[static_cast<size_t>(index)]);
}

// Calls the view directly because ShowStoryText takes neither a colour nor the news flag. The
// prefix and the item's name are localized separately and joined without a space, so any space
// must come from the texts.
void StoryTextController::OnAddInventory(const AddInventoryEvent& ev) {
    if (!ev.m_isNew || !m_storyTextView) return;
    m_storyTextView->ShowText(Text("pick_inventory_prefix") + Text(ev.m_textId), StoryTextView::NewsColor,
                              false);
}

// A place may name its own line; an empty id falls back to a random one from the list.
void StoryTextController::OnWrongInventory(const std::string& incorrectNotifId) {
    if (!incorrectNotifId.empty())
        ShowStoryText(incorrectNotifId);
    else
        ShowRandomIncorrectInventory();
}

// --- TQStoryText / TQStateText --------------------------------------------------------

TQStoryText::TQStoryText() = default;
// Defined here, where CTappable is a complete type; the header only declares it, and the
// unique_ptr needs the full type to delete it.
TQStoryText::~TQStoryText() = default;

void TQStoryText::InitObserver(Puzzle::IPuzzleEntity&, ISceneStarter& sceneStarter) {
    m_storyTextController = FindSubController<StoryTextController>(sceneStarter);
    m_tapHandler = std::make_unique<UI::CTappable>(Object());
    m_tapHandler->AddTapEvent([this](const Host::PointerEventData&) { OnTap(); });
}

void TQStoryText::OnTap() {
    if (m_storyTextController && !m_textId.empty()) m_storyTextController->ShowStoryText(m_textId);
}

void TQStateText::SetupStateObserver(ISceneStarter& sceneStarter, Puzzle::IPuzzleEntity&) {
    m_storyTextController = FindSubController<StoryTextController>(sceneStarter);
}

// An empty id means that the puzzle says nothing in that state.
void TQStateText::Show(const std::string& id) {
    if (m_storyTextController && !id.empty()) m_storyTextController->ShowStoryText(id);
}

}  // namespace Velmora::Tapquest
