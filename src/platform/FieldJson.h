#pragma once
// Records <-> JSON text through their one field declaration. Save files use the lenient
// mode: unknown keys are ignored, missing keys keep the constructor value.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Fields.h"

namespace Host {

enum class FieldMode { Strict, Lenient };

struct FieldJson {
    using VisitFn = std::function<void(FieldVisitor&)>;

    // One content field as `duskmoor schema` lists it: "m_fadeData[].m_alpha", "float", "1".
    struct FieldInfo {
        std::string path;
        std::string type;
        std::string defaultValue;  // JSON text; empty for records and arrays
    };
    // The fields a declaration visits, depth first; array and map elements are described
    // once, from a default element. `fields` must act on a throwaway record.
    static std::vector<FieldInfo> Describe(const VisitFn& fields);

    // Pretty-printed JSON of the fields, keys in declaration order.
    static std::string Write(const VisitFn& fields, int indent = 4);
    // Parses `text` into the fields. Returns false when the text is not a JSON object, and
    // (in either mode) when a value had the wrong type; `errors` receives one line per fault.
    static bool Read(std::string_view text, const VisitFn& fields, FieldMode mode,
                     std::vector<std::string>* errors = nullptr);

    template <class T>
    static std::string ToText(T& record, int indent = 4) {
        return Write([&](FieldVisitor& v) { record.Fields(v); }, indent);
    }
    template <class T>
    static bool FromText(std::string_view text, T& record, FieldMode mode = FieldMode::Lenient,
                         std::vector<std::string>* errors = nullptr) {
        return Read(
            text, [&](FieldVisitor& v) { record.Fields(v); }, mode, errors);
    }
};

}  // namespace Host
