// The names content may give the framework's enumerations instead of their numbers
// ("m_easeType": "InOutQuad"). Saves keep writing numbers.
#include "app/Registry.h"
#include "locale/LocaleCode.h"
#include "platform/Fields.h"
#include "platform/Gradient.h"
#include "platform/Widgets.h"
#include "tapquest/Diary.h"
#include "tween/Easing.h"
#include "tween/ITweenerStep.h"
#include "tween/TweenRecords.h"
#include "tween/TweenTargetFactory.h"
#include "ui/gestures/DragAxis.h"

namespace Duskmoor {
namespace {

using Host::EnumNames;

// Registers, enumeration by enumeration, the pairs of text and value by which content can name a
// setting. RegisterEnumNames is the way in: it calls this function for the easing curves, whose
// names are put together from parts, and then writes the other tables out in full. Each table is
// registered under its own type and type name, so the same word may stand in several. The texts
// are separate from the enumerators: renaming one in code leaves the word content uses as it was,
// and a new enumerator has no name from here until a pair is added.
void RegisterEasingNames() {
    using Velmora::Tween::Easing;
    // Each curve by its own name ("InOutQuad") and by the long one ("QuadraticInOut").
    struct Family {
        const char* shortName;
        const char* longName;
        // The family's first value. Its Out and InOut values are reached by counting on from it,
        // so the enumeration must keep In, Out and InOut next to each other in that order.
        Easing in;
    } families[] = {{"Quad", "Quadratic", Easing::InQuad},  {"Cubic", "Cubic", Easing::InCubic},
                    {"Quart", "Quartic", Easing::InQuart},  {"Expo", "Exponential", Easing::InExpo},
                    {"Circ", "Circular", Easing::InCirc},   {"Quint", "Quintic", Easing::InQuint},
                    {"Bounce", "Bounce", Easing::InBounce}, {"Back", "Back", Easing::InBack}};
    // Linear has no In, Out or InOut forms, so it is entered by hand. The loops add 8 families * 3
    // ways * 2 spellings, 49 names in all.
    std::vector<std::pair<std::string, Easing>> names{{"Linear", Easing::Linear}};
    for (const auto& f : families) {
        const auto base = static_cast<std::int32_t>(f.in);
        const char* ways[] = {"In", "Out", "InOut"};
        // Short names put the way first. For Quad, i = 2 joins "InOut" and "Quad" and takes InQuad
        // + 2, which is InOutQuad. The cast accepts whatever number comes out, so a value inserted
        // inside a family would shift the curves without an error.
        for (int i = 0; i < 3; ++i) names.emplace_back(std::string(ways[i]) + f.shortName, Easing(base + i));
    }
    for (const auto& f : families) {
        const auto base = static_cast<std::int32_t>(f.in);
        const char* ways[] = {"In", "Out", "InOut"};
        // Long names put the way last, so "QuadraticInOut" gets the same value as "InOutQuad".
        // Families whose two stems are equal still get different names, such as "InCubic" and
        // "CubicIn".
        for (int i = 0; i < 3; ++i) names.emplace_back(std::string(f.longName) + ways[i], Easing(base + i));
    }
    EnumNames::Register<Easing>("Easing", std::move(names));
}

}  // namespace

// The calls do not depend on one another, so their order is free. What does matter is where the
// using lines stand, as each opens its names only for the code after it.
void RegisterEnumNames() {
    RegisterEasingNames();
    using namespace Velmora::Tween;
    // This and the next three tables find their types through the Tween namespace opened above.
    EnumNames::Register<TargetType>("TargetType", {{"Image", TargetType::Image},
                                                   {"AlphaGroup", TargetType::AlphaGroup},
                                                   {"LayoutRect", TargetType::LayoutRect},
                                                   {"Text", TargetType::Text}});
    EnumNames::Register<Loop>("Loop", {{"Restart", Loop::Restart}, {"Yoyo", Loop::Yoyo}});
    EnumNames::Register<TweenType>("TweenType", {{"To", TweenType::To}, {"By", TweenType::By}});
    EnumNames::Register<TweenerType>("TweenerType", {{"Simultaneous", TweenerType::Simultaneous},
                                                     {"StepByStep", TweenerType::StepByStep}});
    using Velmora::UI::DragAxis;
    // "Horizontal" and "Vertical" come again under FillMethod below. The type given to Register
    // keeps the two apart.
    EnumNames::Register<DragAxis>(
        "DragAxis",
        {{"Horizontal", DragAxis::Horizontal}, {"Vertical", DragAxis::Vertical}, {"Both", DragAxis::Both}});
    using Velmora::Locale::LocaleCode;
    // The texts repeat the enumerators letter for letter, in lower case, so content writes "ch"
    // and "jp" as they stand here.
    EnumNames::Register<LocaleCode>("LocaleCode", {{"en", LocaleCode::en},
                                                   {"es", LocaleCode::es},
                                                   {"it", LocaleCode::it},
                                                   {"nl", LocaleCode::nl},
                                                   {"de", LocaleCode::de},
                                                   {"ch", LocaleCode::ch},
                                                   {"jp", LocaleCode::jp},
                                                   {"fr", LocaleCode::fr},
                                                   {"ru", LocaleCode::ru}});
    using namespace Host;
    // From here both the Tween and the Host namespace are open. A type name found in both would be
    // ambiguous and would have to be written with its namespace.
    EnumNames::Register<FillMethod>("FillMethod", {{"Horizontal", FillMethod::Horizontal},
                                                   {"Vertical", FillMethod::Vertical},
                                                   {"Radial", FillMethod::Radial}});
    EnumNames::Register<ScreenMatchMode>("ScreenMatchMode",
                                         {{"MatchWidthOrHeight", ScreenMatchMode::MatchWidthOrHeight},
                                          {"Expand", ScreenMatchMode::Expand},
                                          {"Shrink", ScreenMatchMode::Shrink}});
    EnumNames::Register<ImageMaterial>(
        "ImageMaterial", {{"Normal", ImageMaterial::Normal}, {"Greyscale", ImageMaterial::Greyscale}});
    // Three rows by three columns, the vertical part first: "UpperCenter", not "CenterUpper".
    EnumNames::Register<TextAlign>("TextAlign", {{"UpperLeft", TextAlign::UpperLeft},
                                                 {"UpperCenter", TextAlign::UpperCenter},
                                                 {"UpperRight", TextAlign::UpperRight},
                                                 {"MiddleLeft", TextAlign::MiddleLeft},
                                                 {"MiddleCenter", TextAlign::MiddleCenter},
                                                 {"MiddleRight", TextAlign::MiddleRight},
                                                 {"LowerLeft", TextAlign::LowerLeft},
                                                 {"LowerCenter", TextAlign::LowerCenter},
                                                 {"LowerRight", TextAlign::LowerRight}});
    EnumNames::Register<GradientBlend>("GradientBlend", {{"Override", GradientBlend::Override},
                                                         {"Add", GradientBlend::Add},
                                                         {"Multiply", GradientBlend::Multiply}});
    using Velmora::Tapquest::DiaryType;
    // DiaryType is brought in by its own using line, so the rest of the Tapquest namespace stays
    // closed here.
    EnumNames::Register<DiaryType>("DiaryType",
                                   {{"Diary", DiaryType::Diary}, {"NoteSolution", DiaryType::NoteSolution}});
}

}  // namespace Duskmoor
