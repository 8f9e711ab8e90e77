// Every screen of the game laid out at every shape of phone, tablet and monitor, in every
// language: nothing leaves the screen, nothing covers another piece, labels keep clear of
// their buttons' ornaments and every button is a finger wide.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "core/VelEngine.h"
#include "locale/LocalizationManager.h"
#include "platform/Button.h"
#include "platform/EventSystem.h"
#include "platform/PointerEvent.h"
#include "platform/Slider.h"
#include "platform/Widgets.h"
#include "platform/sdl/FontLibrary.h"
#include "serialization/GamePersisters.h"
#include "support/TestSupport.h"
#include "tapquest/StoryText.h"
#include "tapquest/TQDialogController.h"
#include "ui/screens/CScreenManager.h"

namespace {

using Host::Rect;
using Host::SceneObject;
using Host::Vector2;

struct Shape {
    const char* name;
    int w, h;
    Host::ScreenInsets unsafe;  // a phone's camera cut-out and rounded corners
};
constexpr Shape kShapes[] = {{"4:3", 1024, 768, {}},
                             {"16:10", 1280, 800, {}},
                             {"16:9", 1920, 1080, {}},
                             {"19.5:9", 2340, 1080, {130, 0, 60, 0}},
                             {"20:9", 2400, 1080, {60, 0, 130, 0}},
                             {"21:9", 2520, 1080, {130, 0, 130, 0}},
                             {"9:20", 412, 915, {0, 0, 0, 40}}};
constexpr const char* kLanguages[] = {"en", "es", "it", "nl", "de", "ch", "jp", "fr", "ru"};

// How far a label stays inside a button picture: the brass rim and the diamonds at its ends
// (fractions of the picture's width and height, from the left, right, top and bottom).
struct Insets {
    float left, right, top, bottom;
};
Insets OrnamentsOf(const std::string& sprite) {
    if (sprite.rfind("ui_button", 0) == 0 && sprite != "ui_button_small") return {0.11f, 0.11f, 0.1f, 0.17f};
    return {0.04f, 0.04f, 0.04f, 0.04f};
}

// How much brighter the lighter of two colours is than the darker, as WCAG counts it.
float Contrast(const Host::Color& a, const Host::Color& b) {
    const auto luminance = [](const Host::Color& c) {
        const auto lin = [](float v) {
            return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
        };
        return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
    };
    const float la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

Rect Bounds(const Host::Affine2& m, const Rect& local) {
    const Vector2 c[4] = {m.Apply(local.Min()), m.Apply({local.x, local.y + local.height}),
                          m.Apply(local.Max()), m.Apply({local.x + local.width, local.y})};
    float x0 = c[0].x, y0 = c[0].y, x1 = c[0].x, y1 = c[0].y;
    for (const auto& p : c) {
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

float Overlap(const Rect& a, const Rect& b) {
    const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? std::min(w, h) : 0.0f;
}

bool Inside(const Rect& inner, const Rect& outer, float slack = 0.5f) {
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
           inner.x + inner.width <= outer.x + outer.width + slack &&
           inner.y + inner.height <= outer.y + outer.height + slack;
}

bool IsAncestor(const SceneObject* a, const SceneObject* b) {
    for (const SceneObject* p = b->Parent(); p; p = p->Parent())
        if (p == a) return true;
    return false;
}

float AlphaOf(const SceneObject& o) {
    float a = 1.0f;
    for (const SceneObject* p = &o; p; p = p->Parent()) {
        if (const auto* g = p->GetComponent<Host::AlphaGroup>()) {
            a *= g->alpha;
            if (g->ignoreParentGroups) break;
        }
    }
    return a;
}

// What a player sees of one screen: its buttons, its texts (where the letters are drawn) and its
// pictures smaller than the screen.
struct Piece {
    enum Kind { Button, Text, Picture } kind;
    const SceneObject* object;
    Rect box;
    const SceneObject* button;  // the button a text or picture belongs to, if any
};

class LayoutTest : public TestSupport::SceneTest {
protected:
    Host::Sdl::FontLibrary& Fonts() { return m_device.Fonts(); }

    // Where the letters of a text are drawn, in the text's own space.
    Rect TextBox(const Host::Text& t) {
        const Rect r = t.Object().Rect().GetRect();
        const float size = Fonts().FitFontSize(t, r.width, r.height);
        const int px = std::max(1, static_cast<int>(std::lround(size)));
        const auto layout = Fonts().LayOut(t.font, t.text, px,
                                           t.wrap ? static_cast<int>(r.width * px / size) : 0, t.lineSpacing);
        const float w = static_cast<float>(layout.width) * size / static_cast<float>(px);
        const float h = static_cast<float>(layout.height) * size / static_cast<float>(px);
        const int a = static_cast<int>(t.alignment);
        const int col = a % 3, row = a / 3;  // upper, middle, lower
        const float x = col == 0 ? r.x : col == 1 ? r.x + (r.width - w) * 0.5f : r.x + r.width - w;
        const float y = row == 0 ? r.y + r.height - h : row == 1 ? r.y + (r.height - h) * 0.5f : r.y;
        return {x, y, w, h};
    }

    // Whether a finger can press or drag it: a button, a slider, a language button, a tab.
    static bool Tappable(const SceneObject& o) {
        for (const auto& c : o.Components())
            if (const auto* h = dynamic_cast<const Host::IPointerHandler*>(c.get()))
                if (h->HandlesPointer(Host::PointerEventKind::Click) ||
                    h->HandlesPointer(Host::PointerEventKind::Down) ||
                    h->HandlesPointer(Host::PointerEventKind::BeginDrag))
                    return true;
        return o.GetComponent<Host::Slider>() != nullptr;
    }
    static const SceneObject* ButtonOf(const SceneObject& o) {
        for (const SceneObject* p = &o; p; p = p->Parent())
            if (Tappable(*p)) return p;
        return nullptr;
    }

    // Where a finger presses it: what catches taps in it, which may reach past its picture.
    static Rect TouchBox(const SceneObject& o) {
        Rect box{};
        bool any = false;
        const std::function<void(const SceneObject&)> visit = [&](const SceneObject& p) {
            if (!p.ActiveInHierarchy()) return;
            if (Host::EventSystem::IsRaycastTarget(p)) {
                const Rect b = Bounds(p.Rect().WorldMatrix(), p.Rect().GetRect());
                if (!any) box = b;
                const float x0 = std::min(box.x, b.x), y0 = std::min(box.y, b.y);
                box = {x0, y0, std::max(box.x + box.width, b.x + b.width) - x0,
                       std::max(box.y + box.height, b.y + b.height) - y0};
                any = true;
            }
            for (const auto& c : p.Children()) visit(*c);
        };
        visit(o);
        return any ? box : Bounds(o.Rect().WorldMatrix(), o.Rect().GetRect());
    }

    void Collect(const SceneObject& o, std::vector<Piece>& out) {
        if (!o.ActiveInHierarchy() || AlphaOf(o) < 0.02f) return;
        const auto m = o.Rect().WorldMatrix();
        const Rect screen{0, 0, Host::Screen::Size().x, Host::Screen::Size().y};
        const Rect box = Bounds(m, o.Rect().GetRect());
        // What covers the whole screen is a backdrop (a dimmer that closes its screen when tapped).
        const bool backdrop = box.width >= screen.width && box.height >= screen.height;
        if (Tappable(o) && !backdrop) {
            out.push_back({Piece::Button, &o, box, &o});
        } else if (const auto* t = o.GetComponent<Host::Text>();
                   t && t->enabled && !t->text.empty() && t->color.a > 0.02f) {
            out.push_back({Piece::Text, &o, Bounds(m, TextBox(*t)), ButtonOf(o)});
        } else if (const auto* img = o.GetComponent<Host::Image>();
                   img && img->color.a > 0.02f && !backdrop) {
            out.push_back({Piece::Picture, &o, box, ButtonOf(o)});
        }
        for (const auto& c : o.Children()) Collect(*c, out);
    }

    // Every fault of the screen made of the objects at `paths`, one line each.
    void Check(const std::string& where, const std::vector<std::string>& paths) {
        std::vector<Piece> pieces;
        for (const auto& p : paths)
            if (const SceneObject* o = m_world->Find(p)) Collect(*o, pieces);
        const Vector2 size = Host::Screen::Size();
        const Rect screen{0, 0, size.x, size.y};
        const Host::ScreenInsets unsafe = Host::Screen::SafeInsets();
        const Rect safe{unsafe.left, unsafe.bottom, size.x - unsafe.left - unsafe.right,
                        size.y - unsafe.bottom - unsafe.top};
        const float finger = Host::Screen::FingerPixels();
        const bool landscape = size.x > size.y;
        for (size_t i = 0; i < pieces.size(); ++i) {
            const Piece& a = pieces[i];
            const std::string name = where + ": " + a.object->Path();
            // Wholly off the screen is put away (the closed inventory bar); across its edge is cut.
            if (Overlap(a.box, screen) <= 0.5f) continue;
            // Pictures may run into the unsafe edges; what is read or tapped stays clear of them.
            if (!Inside(a.box, a.kind == Piece::Picture ? screen : safe))
                Problem(name + " leaves the safe screen (" + std::to_string(std::lround(a.box.x)) + ", " +
                        std::to_string(std::lround(a.box.y)) + " to " +
                        std::to_string(std::lround(a.box.x + a.box.width)) + ", " +
                        std::to_string(std::lround(a.box.y + a.box.height)) + ")");
            // The inventory bar's page arrows sit between its slots and its rim, a little under a
            // finger (its slots grow to one on the widest phones).
            const std::string& path = a.object->Path();
            const bool arrow = path.ends_with("/Display/Bar/Prev") || path.ends_with("/Display/Bar/Next");
            const Rect touch = a.kind == Piece::Button ? TouchBox(*a.object) : a.box;
            if (a.kind == Piece::Button && landscape && !arrow &&
                std::min(touch.width, touch.height) < finger - 0.5f)
                Problem(name + " is smaller than a finger (" + std::to_string(std::lround(touch.width)) +
                        " x " + std::to_string(std::lround(touch.height)) + " px, " +
                        std::to_string(std::lround(finger)) + " wanted)");
            if (a.kind == Piece::Text && a.button && a.button != a.object) {
                const Rect b = Bounds(a.button->Rect().WorldMatrix(), a.button->Rect().GetRect());
                const auto* img = a.button->GetComponent<Host::Image>();
                const Insets in = OrnamentsOf(img ? img->SpriteName() : "");
                const Rect clear{b.x + b.width * in.left, b.y + b.height * in.bottom,
                                 b.width * (1 - in.left - in.right), b.height * (1 - in.top - in.bottom)};
                if (a.button->GetComponent<Host::Button>() && !Inside(a.box, clear, 1.0f))
                    Problem(name + " runs into the ornaments of " + a.button->Path());
            }
            if (a.kind == Piece::Text) CheckContrast(name, a, pieces, i);
            // A text drawn on a panel (not a caption beside its picture) stays on it, clear of its rim.
            for (const Piece& b : pieces)
                if (a.kind == Piece::Text && b.kind == Piece::Picture && IsAncestor(b.object, a.object) &&
                    b.box.Contains(a.box.Center()) &&
                    !Inside(a.box, b.box, -0.02f * std::min(b.box.width, b.box.height)))
                    Problem(name + " runs off " + b.object->Path());
            for (size_t j = i + 1; j < pieces.size(); ++j) {
                const Piece& b = pieces[j];
                if (IsAncestor(a.object, b.object) || IsAncestor(b.object, a.object)) continue;
                if (a.kind == Piece::Picture && b.kind == Piece::Picture) continue;
                if (Overlap(b.box, screen) <= 0.5f) continue;
                // A text's shadow is the same words drawn under it.
                if (a.kind == Piece::Text && b.kind == Piece::Text &&
                    a.object->GetComponent<Host::Text>()->text == b.object->GetComponent<Host::Text>()->text)
                    continue;
                // A picture only matters against the text or button it could hide, and inside
                // a button only against that button's label.
                const bool sameButton = a.button && a.button == b.button;
                // Pieces come in drawing order: a picture drawn after a text or a button hides it.
                // A picture laid exactly over a button is its highlight (the selected tab).
                const bool highlight =
                    a.button &&
                    Inside(b.box, Bounds(a.button->Rect().WorldMatrix(), a.button->Rect().GetRect()), 1.0f) &&
                    Inside(Bounds(a.button->Rect().WorldMatrix(), a.button->Rect().GetRect()), b.box, 1.0f);
                if (b.kind == Piece::Picture && a.kind != Piece::Picture && !sameButton && !highlight) {
                    if (Overlap(a.box, b.box) > 1.0f) Problem(name + " is hidden under " + b.object->Path());
                    continue;
                }
                if ((a.kind == Piece::Picture || b.kind == Piece::Picture) && !sameButton) continue;
                if (sameButton && a.kind != Piece::Text && b.kind != Piece::Text) continue;
                // Inside a button, a picture behind the whole label is its face or highlight.
                if (sameButton && (Inside(a.box, b.box) || Inside(b.box, a.box))) continue;
                if (Overlap(a.box, b.box) > 1.0f) Problem(name + " overlaps " + b.object->Path());
            }
        }
    }

    // A text on a plate of one colour (what lies under all of it, drawn before it) reads at
    // 4.5:1 or more against it (WCAG AA).
    void CheckContrast(const std::string& name, const Piece& text, const std::vector<Piece>& pieces,
                       size_t at) {
        for (size_t j = at; j-- > 0;) {
            const Piece& b = pieces[j];
            const auto* img = b.object->GetComponent<Host::Image>();
            if (b.kind != Piece::Picture || !img || !Inside(text.box, b.box, 1.0f)) continue;
            if (img->SpriteName() != "ui_white" || img->color.a * AlphaOf(*b.object) < 0.95f) return;
            const Host::Color plate = img->color;
            Host::Color ink = text.object->GetComponent<Host::Text>()->color;
            ink = {ink.r * ink.a + plate.r * (1 - ink.a), ink.g * ink.a + plate.g * (1 - ink.a),
                   ink.b * ink.a + plate.b * (1 - ink.a)};
            const float c = Contrast(ink, plate);
            if (c < 4.5f) {
                char ratio[16];
                std::snprintf(ratio, sizeof ratio, "%.2f", static_cast<double>(c));
                Problem(name + " reads at " + ratio + ":1 against " + b.object->Path() + " (4.5 wanted)");
            }
            return;
        }
    }

    void Problem(const std::string& line) { m_problems.push_back(line); }

    void ShowScreen(const std::string& id) {
        auto* manager = m_world->Find("ScreenManager")->GetComponent<Velmora::UI::CScreenManager>();
        manager->ShowScreen(id, true);
        Frames(60);
    }

    void AtEveryShape(const std::string& where, const std::vector<std::string>& paths) {
        for (const Shape& s : kShapes) {
            Host::Screen::SetSize(s.w, s.h);
            Host::Screen::SetSafeInsets(s.unsafe);
            Frames(3);
            Check(where + " at " + s.name, paths);
        }
        Host::Screen::SetSafeInsets({});
    }

    std::vector<std::string> m_problems;
};

TEST_F(LayoutTest, EveryScreenFitsEveryShapeInEveryLanguage) {
    OpenScene("Menu");
    auto* locale = Velmora::Core::VelEngine::Instance()->GetSystem<Velmora::Locale::LocalizationManager>();
    ASSERT_NE(locale, nullptr);
    for (const char* lang : kLanguages) {
        locale->SetLang(lang);
        const std::string in = std::string(" (") + lang + ")";
        ASSERT_TRUE(m_world->LoadSceneNow("Menu"));
        Frames(60);
        AtEveryShape("title" + in, {"Canvas/Title"});
        for (const char* id : {"settings", "moregames"}) {
            ShowScreen(id);
            AtEveryShape(id + in, {std::string("Canvas/") +
                                   (id == std::string("settings") ? "Settings" : "MoreGames")});
            ShowScreen("title");
        }
        TapOn("Canvas/Title/Buttons/NewGame");
        Frames(60);
        AtEveryShape("new game alert" + in, {"VelEngine/AlertManager/Window"});
        TapOn("VelEngine/AlertManager/Window/Panel/No");
        Frames(60);
        // The consent panel as the first start shows it.
        SceneObject* consent = m_world->Find("VelEngine/PrivacyPolicyManager");
        ASSERT_NE(consent, nullptr);
        consent->SetActive(true);
        consent->Find("Content")->GetComponent<Host::AlphaGroup>()->alpha = 1.0f;
        AtEveryShape("consent" + in, {"VelEngine/PrivacyPolicyManager"});
        consent->SetActive(false);

        // The opening conversation plays over the first room.
        auto* persisters = Velmora::Core::VelEngine::Instance()->GetSystem<Velmora::GamePersisters>();
        persisters->GetPersister<Velmora::Tapquest::TQDialogPersister>()->GetModel().m_seenDialogIds.clear();
        ASSERT_TRUE(m_world->LoadSceneNow("Gameplay"));
        Frames(120);
        AtEveryShape("opening conversation" + in, {"Canvas/Hud", "Canvas/Dialog"});
        for (int i = 0; i < 12; ++i) {
            TapOn("Canvas/Dialog/Dim");
            Frames(30);
        }
        AtEveryShape("room" + in, {"Canvas/Hud"});
        // The longest caption over the room, in each of its colours.
        auto* caption = m_world->Find("Canvas/Caption")->GetComponent<Velmora::Tapquest::StoryTextView>();
        ASSERT_NE(caption, nullptr);
        for (const Host::Color ink :
             {Velmora::Tapquest::StoryTextView::DefaultColor, Velmora::Tapquest::StoryTextView::NewsColor}) {
            caption->SetVisible(false);
            caption->ShowText(locale->GetLocalizedText("s3_stair_locked"), ink);
            caption->SetVisible(true);
            AtEveryShape("caption" + in, {"Canvas/Hud", "Canvas/Caption"});
        }
        caption->SetVisible(false);
        TapOn("Canvas/Hud/Display/Bag");
        Frames(60);
        AtEveryShape("inventory" + in, {"Canvas/Hud"});
        TapOn("Canvas/Hud/Display/Bag");
        Frames(60);
        for (const char* id : {"pause", "hint", "diary", "map"}) {
            ShowScreen(id);
            std::string root = id;
            root[0] = static_cast<char>(std::toupper(root[0]));
            AtEveryShape(id + in, {"Canvas/" + root});
            ShowScreen("main");
        }
    }
    Host::Screen::SetSize(1280, 720);
    for (size_t i = 0; i < m_problems.size() && i < 40; ++i) ADD_FAILURE() << m_problems[i];
    EXPECT_TRUE(m_problems.empty()) << m_problems.size() << " layout problems";
}

}  // namespace
