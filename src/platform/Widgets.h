#pragma once
// UI widgets as plain data on scene objects. The device layer draws them; the framework
// reads and writes them. Hit testing and drawing live elsewhere (EventSystem, the renderer).
#include <string>
#include <vector>

#include "platform/SceneObject.h"

namespace Host {

// A named picture: a region of an atlas texture, in pixels.
struct Sprite {
    std::string name;
    std::string atlas;  // texture resource path, "sprites/scene1.png"
    Rect pixelRect;     // region in the atlas, origin top-left
    // Every pixel fully opaque: what is drawn under it never shows (the renderer leaves out
    // what lies wholly under it).
    bool opaque = false;
    // Atlas pixels to one point of the 1920 x 1080 reference: 2 for the art large screens get
    // (the same picture, drawn at twice the detail), 1 otherwise.
    float pixelsPerPoint = 1.0f;
    // The size the picture is laid out at, in points; the atlas holds pixelRect.
    Vector2 Size() const { return pixelRect.Size() * (1.0f / pixelsPerPoint); }
};

// The sprite look-up every component uses to turn a name into a sprite.
class Sprites {
public:
    static const Sprite* Find(const std::string& name);
    static void Add(Sprite sprite);
    static void Clear();
    static size_t Count();
};

enum class FillMethod { Horizontal = 0, Vertical = 1, Radial = 2 };
enum class ImageMaterial { Normal = 0, Greyscale = 1 };
enum class TextAlign {
    UpperLeft = 0,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Image : public Component {
public:
    const Sprite* sprite = nullptr;
    Color color{1, 1, 1, 1};
    ImageMaterial material = ImageMaterial::Normal;
    float fillAmount = 1.0f;
    FillMethod fillMethod = FillMethod::Horizontal;
    bool fillClockwise = true;
    bool raycastTarget = true;
    bool enabled = true;
    bool preserveAspect = false;

    void SetSprite(const Sprite* s) { sprite = s; }
    void SetSpriteByName(const std::string& name);
    std::string SpriteName() const { return sprite ? sprite->name : std::string(); }
    // Sizes the rectangle to the sprite's own pixel size.
    void SetNativeSize();

    void Fields(FieldVisitor& v) override;
};

class Text : public Component {
public:
    std::string text;
    std::string font = "default";
    float fontSize = 32.0f;
    Color color{1, 1, 1, 1};
    TextAlign alignment = TextAlign::MiddleCenter;
    bool wrap = true;
    bool raycastTarget = false;
    bool enabled = true;
    float lineSpacing = 1.0f;
    // Best fit: a text that would overflow its box, or break a word to fit its width, is drawn
    // smaller, down to minFontSize (0: half of fontSize).
    bool bestFit = true;
    float minFontSize = 0.0f;
    // Where the string came from, for warnings ("menu_play (de)"); set by the localised text.
    std::string origin;

    void SetText(std::string s) {
        text = std::move(s);
        ++revision;
    }
    // Bumped whenever text, size or font change, so a renderer rasterises once per change.
    unsigned revision = 0;
    // Height the wrapped text needs at the rectangle's width; measured by the device layer.
    float PreferredHeight() const;

    void Fields(FieldVisitor& v) override;
};

// Measures text for PreferredHeight; installed by the device layer (a rough estimate otherwise).
class TextMeasure {
public:
    virtual ~TextMeasure() = default;
    virtual float PreferredHeight(const Text& text, float width) = 0;
    // The font size the text is drawn at in a box of width x height (canvas units; a height of
    // 0 or less is not checked): its own size when it fits, else the largest smaller size that
    // does, never below its minimum. A text that does not fit even then is one warning line.
    virtual float FitFontSize(const Text& text, float /*width*/, float /*height*/) { return text.fontSize; }
    static void Install(TextMeasure* m);
    static TextMeasure* Installed();
};

// Multiplies the alpha of everything below it; can stop its subtree from taking input.
class AlphaGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    void Fields(FieldVisitor& v) override;
};

class Camera : public Component {
public:
    float fieldOfView = 60.0f;
    bool isMain = false;
    // The first active camera marked main.
    static Camera* Main();
    void OnActivate() override;
    void OnDeactivate() override;
    void OnDestroy() override;
    void Fields(FieldVisitor& v) override;
};

// A root of drawing. With a CanvasScaler on the same object, the root is sized to the screen.
class Canvas : public Component {
public:
    Camera* worldCamera = nullptr;
    int sortingOrder = 0;
    void Fields(FieldVisitor& v) override;
};

// How a canvas meets a screen of another shape than its reference: matching width and height
// blended, or Expand, where the whole reference area stays on screen (the extra room goes to the
// sides or above and below), or Shrink, where the reference area covers the screen.
enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

class CanvasScaler : public Component {
public:
    Vector2 referenceResolution{1920, 1080};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.5f;

    float ScaleFactor() const;
    // Sizes this root object to the screen: rectangle = screen / scale, scale = scale factor.
    void Apply();
    void OnCreate() override { Apply(); }
    void OnUpdate(float) override { Apply(); }
    void Fields(FieldVisitor& v) override;
};

// Keeps a fixed-size stage (a room drawn for 1920x1080) whole inside its parent at any
// aspect ratio: the rectangle takes the reference size, centred, scaled to fit.
class AspectFitter : public Component {
public:
    Vector2 referenceSize{1920, 1080};

    void Apply();
    void OnCreate() override { Apply(); }
    void OnUpdate(float) override { Apply(); }
    void Fields(FieldVisitor& v) override { v("m_referenceSize", referenceSize); }
};

// Grows a row of small buttons (the inventory's slots) on the phones where a finger covers more
// of the canvas than they do, the widest ones, which also leave the row room to grow: scaled
// so that a piece `m_across` units wide is a finger wide, never past `m_most` times.
class FingerWide : public Component {
public:
    float m_across = 0;
    float m_most = 1.5f;

    void Apply();
    void OnCreate() override { Apply(); }
    void OnUpdate(float) override { Apply(); }
    void Fields(FieldVisitor& v) override {
        v("m_across", m_across);
        v("m_most", m_most);
    }
};

// Keeps its object clear of the screen's unsafe edges (rounded corners, a camera cut-out): each
// edge it is anchored to moves in by that edge's inset. A stretched object (the HUD's layer)
// gives up the unsafe bands; one anchored at a corner (a close button) moves off it.
class SafeArea : public Component {
public:
    // The edges it keeps clear of; the HUD leaves the bottom to the inventory bar, which slides
    // off the screen by its own height.
    bool m_left = true, m_bottom = true, m_right = true, m_top = true;

    void Apply();
    void Fields(FieldVisitor& v) override;
    void OnCreate() override { Apply(); }
    void OnUpdate(float) override { Apply(); }

private:
    // What it last added to the offsets: whatever else sets them (a picture sized to its sprite)
    // sets them on top of it.
    Vector2 m_shiftMin, m_shiftMax;
};

// Shown only while the screen is taller than it is wide: the landscape game is fitted whole on
// an upright phone, and this asks the player to turn it.
class PortraitPrompt : public Component {
public:
    SceneObject* m_content = nullptr;

    void Apply();
    void OnStart() override { Apply(); }
    void OnUpdate(float) override { Apply(); }
    void Fields(FieldVisitor& v) override { v("m_content", m_content); }
};

// A minimal animation state machine: named states with tags and lengths, parameters, and
// one layer. Enough for content that plays a clip and asks whether it has finished.
class Animator : public Component {
public:
    enum class ParamType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };
    struct Parameter {
        std::string name;
        ParamType type = ParamType::Bool;
        float value = 0.0f;
        void Fields(FieldVisitor& v);
    };
    struct State {
        std::string name;
        std::vector<std::string> tags;
        float length = 1.0f;  // seconds for normalised time 0 -> 1
        bool loop = false;
        void Fields(FieldVisitor& v);
    };
    struct StateInfo {
        std::string name;
        std::vector<std::string> tags;
        float normalizedTime = 0.0f;
        bool HasTag(const std::string& tag) const;
    };

    std::vector<Parameter> parameters;
    std::vector<State> states;
    std::string defaultState;
    float transitionDuration = 0.0f;

    void Play(const std::string& state);
    void SetBool(const std::string& name, bool value);
    void SetTrigger(const std::string& name);
    StateInfo CurrentState() const;
    bool IsInTransition() const { return m_transitionLeft > 0.0f; }

    void OnCreate() override;
    void OnUpdate(float dt) override;
    void Fields(FieldVisitor& v) override;

private:
    int m_current = -1;
    float m_time = 0.0f;
    float m_transitionLeft = 0.0f;
};

}  // namespace Host
