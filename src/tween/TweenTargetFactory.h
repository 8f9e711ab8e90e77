/*
 * Builds the object that writes a tween's values to a UI object. There is one factory per kind of
 * value T, holding a table of creation functions indexed by TargetType. Create checks the type,
 * the object and the pairing of type and kind in turn, then calls the function from the table,
 * which ends in Make. Whether a pairing is supported is settled at compile time, by whether the
 * target class derives from ITweenTarget<T>.
 */
#pragma once
// Picks the target class for a kind of value from the kind of UI object it drives.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "tween/ITweenTarget.h"
#include "tween/TargetAlphaGroup.h"
#include "tween/TargetImage.h"
#include "tween/TargetLayoutRect.h"
#include "tween/TargetText.h"
#include "tween/TweenTargetData.h"

namespace Velmora::Tween {

// The numbers double as indices into m_targets. A new enumerator needs a larger array, an entry in
// the constructor, and a case in both Supports and TargetTypeName.
enum class TargetType : std::int32_t { Image = 0, AlphaGroup = 1, LayoutRect = 2, Text = 3 };

const char* TargetTypeName(TargetType type);

// The word for T in error lines. TweenAnimData has no branch of its own, so it shares the last one
// with any type not listed.
template <class T>
constexpr const char* TweenKindName() {
    if constexpr (std::is_same_v<T, TweenMoveData>)
        return "move";
    else if constexpr (std::is_same_v<T, TweenRotationData>)
        return "rotation";
    else if constexpr (std::is_same_v<T, TweenScaleData>)
        return "scale";
    else if constexpr (std::is_same_v<T, TweenFadeData>)
        return "fade";
    else if constexpr (std::is_same_v<T, TweenColorData>)
        return "colour";
    else if constexpr (std::is_same_v<T, TweenNumberData>)
        return "number";
    else
        return "animation";
}

template <class T>
class TweenTargetFactory {
public:
    using CreateTweenTarget = std::unique_ptr<ITweenTarget<T>> (*)(Host::SceneObject* go);

    // All four entries are filled whatever T is; for an unsupported pairing the function is still
    // there and returns null.
    TweenTargetFactory() {
        m_targets[static_cast<std::size_t>(TargetType::Image)] = &CreateTargetImage;
        m_targets[static_cast<std::size_t>(TargetType::AlphaGroup)] = &CreateTargetAlphaGroup;
        m_targets[static_cast<std::size_t>(TargetType::LayoutRect)] = &CreateTargetLayoutRect;
        m_targets[static_cast<std::size_t>(TargetType::Text)] = &CreateTargetText;
    }

    // One instance for each T, made on first use. The table is written only in the constructor,
    // and Create is const.
    static TweenTargetFactory& Instance() {
        static TweenTargetFactory factory;
        return factory;
    }

    // Null, with one error line, when the type is unknown, the kind is not supported by the
    // type, the object is missing or lacks the component the target drives.
    std::unique_ptr<ITweenTarget<T>> Create(TargetType targetType, Host::SceneObject* go,
                                            const std::string& tweenId = std::string()) const {
        // Kept signed so that the check below sees a negative number as negative. The range has to
        // be checked before the value is used as an index: 7, for example, is logged as unknown
        // and never reaches the table.
        const auto index = static_cast<std::int32_t>(targetType);
        const std::string who = "tween '" + tweenId + "'";
        if (index < 0 || index >= static_cast<std::int32_t>(m_targets.size())) {
            Host::Log::Error(who + ": unknown target type " + std::to_string(index) + "; it stays idle");
            return nullptr;
        }
        if (!go) {
            Host::Log::Error(who + ": no object to drive; it stays idle");
            return nullptr;
        }
        // Asked before the creation function is called, so that a null from that function can only
        // mean a missing component, and the two cases get different messages.
        if (!Supports(targetType)) {
            Host::Log::Error(who + " on " + go->Path() + ": target type " + TargetTypeName(targetType) +
                             " cannot drive " + TweenKindName<T>() + " values; it stays idle");
            return nullptr;
        }
        // The caller owns the result; a null is logged and passed on.
        auto target = m_targets[static_cast<std::size_t>(index)](go);
        if (!target) {
            Host::Log::Error(who + " on " + go->Path() + ": the object has no " + TargetTypeName(targetType) +
                             " to drive; it stays idle");
        }
        return target;
    }

    static std::unique_ptr<ITweenTarget<T>> CreateTargetImage(Host::SceneObject* go) {
        return Make<TargetImage>(go);
    }
    static std::unique_ptr<ITweenTarget<T>> CreateTargetAlphaGroup(Host::SceneObject* go) {
        return Make<TargetAlphaGroup>(go);
    }
    static std::unique_ptr<ITweenTarget<T>> CreateTargetLayoutRect(Host::SceneObject* go) {
        return Make<TargetLayoutRect>(go);
    }
    static std::unique_ptr<ITweenTarget<T>> CreateTargetText(Host::SceneObject* go) {
        return Make<TargetText>(go);
    }

    // Follows the class declarations: making a target class derive from ITweenTarget<T> is enough
    // for its type to be accepted here and built by Make.
    static constexpr bool Supports(TargetType type) {
        switch (type) {
            case TargetType::Image:
                return std::is_base_of_v<ITweenTarget<T>, TargetImage>;
            case TargetType::AlphaGroup:
                return std::is_base_of_v<ITweenTarget<T>, TargetAlphaGroup>;
            case TargetType::LayoutRect:
                return std::is_base_of_v<ITweenTarget<T>, TargetLayoutRect>;
            case TargetType::Text:
                return std::is_base_of_v<ITweenTarget<T>, TargetText>;
        }
        // Reached by a number outside the enum, which counts as unsupported.
        return false;
    }

private:
    template <class Target>
    static std::unique_ptr<ITweenTarget<T>> Make(Host::SceneObject* go) {
        // Must be if constexpr: for a class that does not derive from ITweenTarget<T>, the return
        // below would not compile, since the pointer cannot be converted.
        if constexpr (std::is_base_of_v<ITweenTarget<T>, Target>) {
            auto target = std::make_unique<Target>(go);
            // The target is built first and then asked whether it can work; a refused one is
            // destroyed on return.
            if (!target->IsValid()) return nullptr;
            return target;
        } else {
            (void)go;
            return nullptr;
        }
    }

    // The size must cover the highest TargetType, because the constructor writes by enumerator and
    // Create takes its upper limit from size().
    std::array<CreateTweenTarget, 4> m_targets{};
};

}  // namespace Velmora::Tween
