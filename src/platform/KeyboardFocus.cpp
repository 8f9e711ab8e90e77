#include "platform/KeyboardFocus.h"

#include <algorithm>
#include <cmath>

#include "platform/Button.h"
#include "platform/EventSystem.h"
#include "platform/PointerEvent.h"
#include "platform/Slider.h"
#include "platform/Widgets.h"
#include "platform/World.h"

namespace Host {

namespace {

// Above every canvas the game has: the frame is drawn over the alert it sits on.
constexpr int kFrameSortingOrder = 1 << 20;
// Warm gold, the colour of the interface's ink, wide enough to see on a phone-sized panel.
constexpr Color kFrameColour{1.0f, 0.84f, 0.45f, 1.0f};
constexpr float kFrameWidth = 4.0f;
constexpr float kFrameGap = 3.0f;

struct ScreenBox {
    Vector2 min, max;
    Vector2 Centre() const { return (min + max) * 0.5f; }
};

ScreenBox BoxOf(const SceneObject& o) {
    Vector2 c[4];
    o.Rect().GetWorldCorners(c);
    ScreenBox b{c[0], c[0]};
    for (const Vector2& p : c) {
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    return b;
}

// A button, a slider, or anything else that answers a tap (the language choices, a room's
// spots): what a finger could press is what a key can.
Component* PressableOn(const SceneObject& o) {
    if (auto* b = o.GetComponent<Button>()) return b->IsInteractable() ? b : nullptr;
    if (auto* s = o.GetComponent<Slider>()) return s->m_interactable ? s : nullptr;
    for (const auto& c : o.Components())
        if (auto* h = dynamic_cast<IPointerHandler*>(c.get());
            h && h->HandlesPointer(PointerEventKind::Click))
            return c.get();
    return nullptr;
}

void Collect(SceneObject& o, std::vector<SceneObject*>& out) {
    if (!o.ActiveSelf() || o.IsDestroyed()) return;
    if (PressableOn(o)) out.push_back(&o);
    for (const auto& child : o.Children()) Collect(*child, out);
}

// Whether a tap at the element's centre would land on it (or on a part of it).
bool ReachableByTap(const EventSystem& events, SceneObject& o) {
    if (!EventSystem::GroupsAllowInteraction(o)) return false;
    const ScreenBox box = BoxOf(o);
    const Vector2 screen = Screen::Size();
    const Vector2 c = box.Centre();
    if (c.x < 0 || c.y < 0 || c.x > screen.x || c.y > screen.y) return false;
    for (SceneObject* hit = events.Raycast(c); hit; hit = hit->Parent())
        if (hit == &o) return true;
    return false;
}

}  // namespace

bool KeyboardFocus::Held::Alive() const {
    if (!object) return false;
    auto t = token.lock();
    return t && *t && object->ActiveInHierarchy();
}

KeyboardFocus::KeyboardFocus(EventSystem& events) : m_events(events) {}

KeyboardFocus::~KeyboardFocus() = default;

SceneObject* KeyboardFocus::Focused() const {
    return m_focus.Alive() ? m_focus.object : nullptr;
}

std::vector<SceneObject*> KeyboardFocus::Reachable() const {
    std::vector<SceneObject*> all;
    World* world = m_events.GetWorld();
    if (!world) return all;
    std::vector<SceneObject*> roots;
    EventSystem::CanvasRoots(*world, roots);
    for (SceneObject* root : roots)
        if (root != m_frameRoot) Collect(*root, all);
    std::erase_if(all, [&](SceneObject* o) { return !ReachableByTap(m_events, *o); });
    // Reading order: rows from the top (y grows upwards), left to right within a row. Elements
    // whose centres lie within a few pixels of each other in height share a row.
    std::stable_sort(all.begin(), all.end(), [](SceneObject* a, SceneObject* b) {
        const Vector2 ca = BoxOf(*a).Centre(), cb = BoxOf(*b).Centre();
        if (std::fabs(ca.y - cb.y) > 8.0f) return ca.y > cb.y;
        return ca.x < cb.x;
    });
    return all;
}

void KeyboardFocus::Focus(SceneObject* object) {
    m_focus = {};
    if (!object) return;
    if (Component* c = PressableOn(*object)) m_focus = {object, c->Handle()};
}

bool KeyboardFocus::Move(FocusKey key, const std::vector<SceneObject*>& reachable) {
    if (reachable.empty()) return false;
    SceneObject* current = Focused();
    const auto at = std::find(reachable.begin(), reachable.end(), current);
    if (at == reachable.end()) {
        Focus(key == FocusKey::Previous ? reachable.back() : reachable.front());
        return true;
    }
    const size_t index = static_cast<size_t>(at - reachable.begin());
    if (key == FocusKey::Next || key == FocusKey::Previous) {
        const size_t n = reachable.size();
        Focus(reachable[key == FocusKey::Next ? (index + 1) % n : (index + n - 1) % n]);
        return true;
    }
    // An arrow: the nearest element whose centre lies that way, distance across the
    // direction counting double so a row or column is followed before a diagonal jump.
    const Vector2 dir = key == FocusKey::Left    ? Vector2{-1, 0}
                        : key == FocusKey::Right ? Vector2{1, 0}
                        : key == FocusKey::Up    ? Vector2{0, 1}
                                                 : Vector2{0, -1};
    const Vector2 from = BoxOf(*current).Centre();
    SceneObject* best = nullptr;
    float bestScore = 0;
    for (SceneObject* o : reachable) {
        if (o == current) continue;
        const Vector2 d = BoxOf(*o).Centre() - from;
        const float along = d.x * dir.x + d.y * dir.y;
        if (along <= 1.0f) continue;
        const float across = std::fabs(d.x * dir.y - d.y * dir.x);
        const float score = along + 2.0f * across;
        if (!best || score < bestScore) {
            best = o;
            bestScore = score;
        }
    }
    if (!best) return false;
    Focus(best);
    return true;
}

bool KeyboardFocus::Key(FocusKey key) {
    const std::vector<SceneObject*> reachable = Reachable();
    SceneObject* current = Focused();
    if (current && std::find(reachable.begin(), reachable.end(), current) == reachable.end())
        current = nullptr;
    if (!current) m_focus = {};
    bool acted = false;
    if (key == FocusKey::Press) {
        if (current && !current->GetComponent<Slider>()) {
            // The same way as a finger: down and up at its centre, so its sound and its
            // listeners answer as they do to a tap.
            const Vector2 c = BoxOf(*current).Centre();
            m_events.PointerDown(kPointerId, c);
            m_events.PointerUp(kPointerId, c);
            acted = true;
        }
    } else if (auto* slider = current ? current->GetComponent<Slider>() : nullptr;
               slider && (key == FocusKey::Left || key == FocusKey::Right)) {
        slider->SetValue(slider->Value() + (key == FocusKey::Right ? kSliderStep : -kSliderStep));
        acted = true;
    } else {
        acted = Move(key, reachable);
    }
    m_shown = Focused() != nullptr;
    return acted;
}

bool KeyboardFocus::Wheel(Vector2 screen, float steps) {
    if (steps == 0) return false;
    Slider* slider = nullptr;
    for (SceneObject* hit = m_events.Raycast(screen); hit && !slider; hit = hit->Parent())
        if (auto* s = hit->GetComponent<Slider>(); s && s->m_interactable) slider = s;
    if (!slider)
        if (SceneObject* f = Focused()) slider = f->GetComponent<Slider>();
    if (!slider) return false;
    slider->SetValue(slider->Value() + steps * kSliderStep);
    return true;
}

void KeyboardFocus::PointerUsed() {
    m_shown = false;
}

void KeyboardFocus::ShowFrame(bool shown) {
    if (!shown) {
        if (m_frameRoot) m_frameRoot->SetActive(false);
        return;
    }
    World* world = m_events.GetWorld();
    if (!world) return;
    if (!m_frameRoot) {
        m_frameRoot = world->CreateObject("KeyboardFocus");
        m_frameRoot->DontDestroyOnLoad();
        m_frameRoot->AddComponent<Canvas>().sortingOrder = kFrameSortingOrder;
        LayoutRect& r = m_frameRoot->Rect();
        r.anchorMin = {0, 0};
        r.anchorMax = {0, 0};
        r.pivot = {0, 0};
        r.anchoredPosition = {0, 0};
        r.sizeDelta = Screen::Size();
        for (auto& edge : m_edges) {
            edge = world->CreateObject("Edge", m_frameRoot);
            auto& image = edge->AddComponent<Image>();
            image.color = kFrameColour;
            image.raycastTarget = false;
            edge->Rect().anchorMin = edge->Rect().anchorMax = edge->Rect().pivot = {0, 0};
        }
    }
    m_frameRoot->SetActive(true);
    m_frameRoot->Rect().sizeDelta = Screen::Size();
    const ScreenBox b = BoxOf(*m_focus.object);
    const Vector2 lo = b.min - Vector2{kFrameGap + kFrameWidth, kFrameGap + kFrameWidth};
    const Vector2 hi = b.max + Vector2{kFrameGap + kFrameWidth, kFrameGap + kFrameWidth};
    const Vector2 size = hi - lo;
    const Vector2 at[4] = {lo, {lo.x, hi.y - kFrameWidth}, lo, {hi.x - kFrameWidth, lo.y}};
    const Vector2 sizes[4] = {
        {size.x, kFrameWidth}, {size.x, kFrameWidth}, {kFrameWidth, size.y}, {kFrameWidth, size.y}};
    for (int i = 0; i < 4; ++i) {
        m_edges[i]->Rect().anchoredPosition = at[i];
        m_edges[i]->Rect().sizeDelta = sizes[i];
    }
}

void KeyboardFocus::Update() {
    if (m_focus.object && !m_focus.Alive()) m_focus = {};
    if (m_focus.object && !ReachableByTap(m_events, *m_focus.object)) m_focus = {};
    ShowFrame(m_shown && m_focus.object);
}

}  // namespace Host
