/*
 * Behaviour behind the UI components: turning names into sprites, fitting rectangles to the
 * screen, choosing the main camera and running a small animation clock. The layout components do
 * their work in an Apply that is repeated on every update, so they follow a changing screen
 * without being told, and each Apply must give the same result when run twice. The Fields methods
 * hand each stored field to a visitor under a fixed key, and the same body serves reading, where
 * some add a step. The sprite table, the camera list and the installed text measure are shared by
 * the whole process and have no lock.
 */
#include "platform/Widgets.h"
#include "platform/LogText.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/Log.h"
#include "platform/World.h"

namespace Host {
namespace {
// A map keeps its entries at fixed addresses, which Image relies on when it holds a plain Sprite
// pointer. Such a pointer is good until Sprites::Clear.
std::map<std::string, Sprite>& SpriteTable() {
    static std::map<std::string, Sprite> table;
    return table;
}
TextMeasure* g_measure = nullptr;
std::vector<Camera*>& Cameras() {
    static std::vector<Camera*> cams;
    return cams;
}
}  // namespace

const Sprite* Sprites::Find(const std::string& name) {
    auto it = SpriteTable().find(name);
    return it == SpriteTable().end() ? nullptr : &it->second;
}
void Sprites::Add(Sprite sprite) {
    std::string n = sprite.name;
    // A name already in the table is overwritten in place, so images that point to it see the new
    // data.
    SpriteTable()[n] = std::move(sprite);
}
void Sprites::Clear() {
    SpriteTable().clear();
}
size_t Sprites::Count() {
    return SpriteTable().size();
}

void Image::SetSpriteByName(const std::string& name) {
    sprite = Sprites::Find(name);
    // An empty name is a valid way to show no sprite and is not reported.
    if (!sprite && !name.empty())
        Log::ContentError("missing sprite " + Quote(name) + " on " + Object().Path());
}

void Image::SetNativeSize() {
    if (!sprite) return;
    auto& r = Rect();
    // sizeDelta is added to the span between the anchors, so that span is taken off: a 200 wide
    // sprite stretched across an 800 wide parent gets 200 - 800 = -600.
    r.sizeDelta = sprite->Size() - Vector2::Scale(r.ParentSize(), r.anchorMax - r.anchorMin);
}

void Image::Fields(FieldVisitor& v) {
    std::string name = SpriteName();
    v("m_sprite", name);
    // Only the name is stored, so reading has to look the pointer up again. A missing sprite
    // leaves it null and is reported through the visitor.
    if (v.IsReading()) {
        sprite = Sprites::Find(name);
        if (!sprite && !name.empty()) v.ReportError("m_sprite", "missing sprite " + Quote(name));
    }
    v("m_color", color);
    v("m_material", material);
    v("m_fillAmount", fillAmount);
    v("m_fillMethod", fillMethod);
    v("m_fillClockwise", fillClockwise);
    v("m_raycastTarget", raycastTarget);
    v("m_enabled", enabled);
    v("m_preserveAspect", preserveAspect);
}

float Text::PreferredHeight() const {
    const float width = const_cast<Text*>(this)->Rect().GetRect().width;
    if (g_measure) return g_measure->PreferredHeight(*this, width);
    // Without a font engine: assume glyphs half as wide as the size.
    const float perLine = std::max(1.0f, std::floor(width / (fontSize * 0.5f)));
    const float lines = wrap ? std::ceil(static_cast<float>(text.size()) / perLine) : 1.0f;
    return std::max(1.0f, lines) * fontSize * 1.2f * lineSpacing;
}

void Text::Fields(FieldVisitor& v) {
    v("m_text", text);
    v("m_font", font);
    v("m_fontSize", fontSize);
    v("m_color", color);
    v("m_alignment", alignment);
    v("m_wrap", wrap);
    v("m_raycastTarget", raycastTarget);
    v("m_enabled", enabled);
    v("m_lineSpacing", lineSpacing);
    v("m_bestFit", bestFit);
    v("m_minFontSize", minFontSize);
    // Reading writes the fields directly, past SetText, so the change has to be counted here.
    if (v.IsReading()) ++revision;
}

void TextMeasure::Install(TextMeasure* m) {
    // The measure stays the caller's and must outlive its use here; null brings back the estimate.
    g_measure = m;
}
TextMeasure* TextMeasure::Installed() {
    return g_measure;
}

void AlphaGroup::Fields(FieldVisitor& v) {
    v("m_alpha", alpha);
    v("m_interactable", interactable);
    v("m_blocksRaycasts", blocksRaycasts);
    v("m_ignoreParentGroups", ignoreParentGroups);
}

Camera* Camera::Main() {
    // The list is in order of activation, so of two active main cameras the one activated earlier
    // wins, and one switched off and on again goes to the back.
    for (Camera* c : Cameras())
        if (c->isMain && c->IsActive()) return c;
    return nullptr;
}
void Camera::OnActivate() {
    if (std::find(Cameras().begin(), Cameras().end(), this) == Cameras().end()) Cameras().push_back(this);
}
void Camera::OnDeactivate() {
    std::erase(Cameras(), this);
}
void Camera::OnDestroy() {
    // Does nothing if OnDeactivate already took the camera out; otherwise it keeps Main from
    // following a dead pointer.
    std::erase(Cameras(), this);
}
void Camera::Fields(FieldVisitor& v) {
    v("m_fieldOfView", fieldOfView);
    v("m_isMain", isMain);
}

void Canvas::Fields(FieldVisitor& v) {
    v("m_worldCamera", worldCamera);
    v("m_sortingOrder", sortingOrder);
}

float CanvasScaler::ScaleFactor() const {
    const Vector2 screen = Screen::Size();
    if (screenMatchMode != ScreenMatchMode::MatchWidthOrHeight && referenceResolution.x > 0 &&
        referenceResolution.y > 0 && screen.x > 0 && screen.y > 0) {
        // On a 2400 x 1080 screen with a 1920 x 1080 reference the ratios are 1.25 and 1. Expand
        // takes 1 and gives a root of 2400 x 1080; Shrink takes 1.25 and gives 1920 x 864.
        const float byWidth = screen.x / referenceResolution.x;
        const float byHeight = screen.y / referenceResolution.y;
        return screenMatchMode == ScreenMatchMode::Expand ? std::min(byWidth, byHeight)
                                                          : std::max(byWidth, byHeight);
    }
    return CanvasScalerMath::ScaleFactor(screen, referenceResolution, matchWidthOrHeight);
}

void CanvasScaler::Apply() {
    const float s = ScaleFactor();
    auto& r = Rect();
    // With both anchors on one point, sizeDelta is the whole size of the rectangle, whatever the
    // parent measures.
    r.anchorMin = r.anchorMax = {0.5f, 0.5f};
    r.pivot = {0.5f, 0.5f};
    r.anchoredPosition = {0, 0};
    r.sizeDelta = Screen::Size() / s;
    r.localScale = {s, s, 1};
    r.localEulerAngles = {};
}

void CanvasScaler::Fields(FieldVisitor& v) {
    v("m_referenceResolution", referenceResolution);
    v("m_screenMatchMode", screenMatchMode);
    v("m_matchWidthOrHeight", matchWidthOrHeight);
}

void SafeArea::Apply() {
    auto& r = Rect();
    ScreenInsets in = Screen::SafeInsets();
    if (!m_left) in.left = 0;
    if (!m_bottom) in.bottom = 0;
    if (!m_right) in.right = 0;
    if (!m_top) in.top = 0;
    Vector2 scale{1, 1};
    if (const LayoutRect* p = r.ParentRect()) scale = p->LossyScale();
    // The insets are divided by this scale to bring them into the parent's units. Without a usable
    // scale the last shift stays in place.
    if (scale.x <= 0 || scale.y <= 0) return;
    // An edge anchored to the parent's low side moves in by the low inset, one anchored to the
    // high side by the high inset; a point anchored at a side moves whole and keeps its size.
    auto shift = [](float anchorMin, float anchorMax, float low, float high, float& offMin, float& offMax) {
        // With insets of 40 low and 20 high, a stretched edge pair moves by +40 and -20, a point
        // at 0 moves both offsets by +40, and a point at 1 moves both by -20. Anchors elsewhere do
        // not move.
        if (anchorMin == 0.0f) offMin += low;
        if (anchorMax == 1.0f) offMax -= high;
        if (anchorMin == anchorMax && anchorMin == 0.0f) offMax += low;
        if (anchorMin == anchorMax && anchorMax == 1.0f) offMin -= high;
    };
    Vector2 shiftMin, shiftMax;
    shift(r.anchorMin.x, r.anchorMax.x, in.left / scale.x, in.right / scale.x, shiftMin.x, shiftMax.x);
    shift(r.anchorMin.y, r.anchorMax.y, in.bottom / scale.y, in.top / scale.y, shiftMin.y, shiftMax.y);
    if (shiftMin == m_shiftMin && shiftMax == m_shiftMax) return;
    // The last shift is taken off before the new one goes on, or repeated updates would add up: an
    // offset of 50 that holds a shift of 40 becomes 70 when the shift grows to 60.
    const Vector2 offMin = r.OffsetMin() - m_shiftMin + shiftMin;
    const Vector2 offMax = r.OffsetMax() - m_shiftMax + shiftMax;
    r.SetOffsetMin(offMin);
    r.SetOffsetMax(offMax);
    m_shiftMin = shiftMin;
    m_shiftMax = shiftMax;
}

void SafeArea::Fields(FieldVisitor& v) {
    v("m_left", m_left);
    v("m_bottom", m_bottom);
    v("m_right", m_right);
    v("m_top", m_top);
}

void PortraitPrompt::Apply() {
    // A square screen counts as landscape.
    const bool portrait = Screen::Height() > Screen::Width();
    if (m_content && m_content->ActiveSelf() != portrait) m_content->SetActive(portrait);
}

void FingerWide::Apply() {
    auto& r = Rect();
    const LayoutRect* parent = r.ParentRect();
    // The parent's scale, not this object's own: that one is set below and would feed back into
    // the next update.
    const float canvas = parent ? parent->LossyScale().x : 1.0f;
    if (m_across <= 0 || canvas <= 0) return;
    // A finger of 120 pixels over a piece of 100 gives 1.2; one of 200 would give 2 and is held at
    // the default 1.5. The inner max keeps the upper bound from falling below 1, which std::clamp
    // does not allow.
    const float s = std::clamp(Screen::FingerPixels() / (m_across * canvas), 1.0f, std::max(m_most, 1.0f));
    r.localScale = {s, s, 1};
}

void AspectFitter::Apply() {
    if (referenceSize.x <= 0 || referenceSize.y <= 0) return;
    auto& r = Rect();
    const Vector2 parent = r.ParentSize();
    // The smaller ratio keeps the whole stage visible: in a 2400 x 1080 parent a 1920 x 1080 stage
    // stays at scale 1, with 240 free on each side.
    const float s = std::min(parent.x / referenceSize.x, parent.y / referenceSize.y);
    r.anchorMin = r.anchorMax = {0.5f, 0.5f};
    r.pivot = {0.5f, 0.5f};
    r.anchoredPosition = {0, 0};
    r.sizeDelta = referenceSize;
    r.localScale = {s, s, 1};
}

// ---- animator ------------------------------------------------------------------------------

void Animator::Parameter::Fields(FieldVisitor& v) {
    v("name", name);
    v("type", type);
    v("value", value);
}
void Animator::State::Fields(FieldVisitor& v) {
    v("name", name);
    v("tags", tags);
    v("length", length);
    v("loop", loop);
}
bool Animator::StateInfo::HasTag(const std::string& tag) const {
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

// A default state that does not exist only logs a warning; the first state is not used in its
// place, and CurrentState stays empty.
void Animator::OnCreate() {
    if (!defaultState.empty())
        Play(defaultState);
    else if (!states.empty())
        m_current = 0;
}

void Animator::Play(const std::string& state) {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == state) {
            // The first state to play has nothing to change over from, so it starts without a
            // transition. Playing the current state again restarts it.
            const bool had = m_current >= 0;
            m_current = static_cast<int>(i);
            m_time = 0.0f;
            m_transitionLeft = had ? transitionDuration : 0.0f;
            return;
        }
    // The state that was playing goes on.
    Log::Warning("animator on " + Object().Path() + " has no state " + Quote(state));
}

void Animator::SetBool(const std::string& name, bool value) {
    // An unknown parameter name is ignored without a warning.
    for (auto& p : parameters)
        if (p.name == name) p.value = value ? 1.0f : 0.0f;
}

void Animator::SetTrigger(const std::string& name) {
    // A trigger named after a state plays it: the smallest useful transition rule.
    SetBool(name, true);
    // Looked up here first, so a trigger that names no state just sets its parameter and does not
    // cause Play's warning.
    for (const auto& s : states)
        if (s.name == name) return Play(name);
}

Animator::StateInfo Animator::CurrentState() const {
    if (m_current < 0) return {};
    const State& s = states[static_cast<size_t>(m_current)];
    // Five seconds into a state of length 2 gives 2.5: a loop reports 0.5, while a state that
    // plays once keeps counting past 1, so "finished" is a test for 1 or more. A state of length 0
    // that does not loop is finished at once.
    const float t = s.length > 0.0f ? m_time / s.length : 1.0f;
    return {s.name, s.tags, s.loop ? t - std::floor(t) : t};
}

void Animator::OnUpdate(float dt) {
    // Time is not wrapped or stopped at the state's length; CurrentState does the wrapping when
    // asked.
    m_time += dt;
    m_transitionLeft = std::max(0.0f, m_transitionLeft - dt);
}

void Animator::Fields(FieldVisitor& v) {
    v("m_parameters", parameters);
    v("m_states", states);
    v("m_defaultState", defaultState);
    v("m_transitionDuration", transitionDuration);
}

}  // namespace Host
