/*
 * Turns records into JSON text and back by handing a visitor to the record's own field
 * declaration, and lists those fields as a schema with the same walk. Reading parses the text into
 * a tree, then a stack of frames follows the declaration down through objects and arrays while one
 * shared path string grows and shrinks in step, so that each error can name its place. Writing
 * keeps a stack of pointers to the containers still open. Begin and End calls must pair up, and an
 * End belongs only to a Begin that returned true. Enumeration tables live in one process-wide map,
 * which has to be filled before names are read or described.
 */
#include "platform/FieldJson.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <memory>
#include <string>

#include "platform/Log.h"
#include "platform/LogText.h"
#include "platform/detail/JsonVisitors.h"

namespace Host {
namespace detail {

namespace {
// The shortest text that reads back as the same float, so 0.1f is written as 0.1. Nine
// significant digits always do; the game sets no locale, so the point is always a point.
std::string FloatText(float v) {
    char buf[32];
    // 0.1f already matches at one digit, as "0.1" reads back to the same float. 16777216.0f fails
    // at one to seven digits and matches at eight.
    for (int digits = 1; digits < 9; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(v));
        if (std::strtof(buf, nullptr) == v) return buf;
    }
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
    return buf;
}

// The default case takes the signed, unsigned and floating number kinds together.
const char* KindName(const ojson& n) {
    switch (n.type()) {
        case ojson::value_t::object:
            return "an object";
        case ojson::value_t::array:
            return "an array";
        case ojson::value_t::string:
            return "a string";
        case ojson::value_t::boolean:
            return "a boolean";
        case ojson::value_t::null:
            return "null";
        default:
            return "a number";
    }
}
}  // namespace

// Returns nullopt on failure instead of throwing. The error text is built only when the caller
// passed a place for it.
std::optional<ojson> ParseJson(std::string_view text, std::string* error) {
    try {
        return ojson::parse(text.begin(), text.end());
    } catch (const ojson::parse_error& e) {
        if (error) {
            // The library counts bytes from one; lines and columns are counted here so that
            // they match what an editor shows (columns in characters, not bytes).
            const size_t at = std::min<size_t>(e.byte == 0 ? 0 : e.byte - 1, text.size());
            size_t line = 1, column = 1;
            for (size_t i = 0; i < at; ++i) {
                if (text[i] == '\n') {
                    ++line;
                    column = 1;
                } else if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
                    // UTF-8 continuation bytes have the top bits 10 and are skipped, so a two-byte
                    // "é" moves the column by one.
                    ++column;
                }
            }
            std::string what = e.what();
            // "[json.exception.parse_error.101] parse error at line 1, column 2: syntax error ..."
            if (const size_t colon = what.find(": "); colon != std::string::npos) what.erase(0, colon + 2);
            if (what.size() > 200) what = Quote(what);
            *error = "line " + std::to_string(line) + ", column " + std::to_string(column) +
                     ": not valid JSON: " + what;
        }
        return std::nullopt;
    } catch (const ojson::exception& e) {
        if (error) *error = std::string("not valid JSON: ") + e.what();
        return std::nullopt;
    }
}

// The frames hold pointers into root, so the tree must outlive the reader. A path passed in is
// extended in place while reading and must outlive the reader too; without one the reader uses its
// own string.
JsonReader::JsonReader(const ojson& root, FieldMode mode, std::string file, std::vector<std::string>* errors,
                       ContentHooks* hooks, std::string* path)
    : m_mode(mode), m_file(std::move(file)), m_errors(errors), m_hooks(hooks) {
    m_path = path ? path : &m_ownPath;
    if (m_path->empty()) *m_path = "$";
    // Measured after "$" is put in, so the destructor cuts back to the starting path and not to an
    // empty one.
    m_rootLength = m_path->size();
    m_stack.push_back({&root, m_rootLength, nullptr, 0, {}});
}

// Gives a shared path back at its starting length, even when the visit was left with frames still
// open.
JsonReader::~JsonReader() {
    m_path->resize(m_rootLength);
}

// Take has already moved the index on when an element is reported, hence the minus one: while the
// third element is handled the index is 3 and the path ends in [2]. Before the first Take the
// index is 0 and is used as it is.
std::string JsonReader::PathOf(const char* key) const {
    const Frame& f = m_stack.back();
    if (key) return *m_path + "." + key;
    return *m_path + "[" + std::to_string(f.index == 0 ? 0 : f.index - 1) + "]";
}

void JsonReader::Push(const ojson* node, const char* key) {
    const Frame& f = m_stack.back();
    if (key) {
        *m_path += '.';
        *m_path += key;
    } else {
        *m_path += '[';
        *m_path += std::to_string(f.index == 0 ? 0 : f.index - 1);
        *m_path += ']';
    }
    // The stored length includes the segment just added, which is what Pop cuts back to when a
    // child of this frame closes. An array element has no key of its own and inherits the
    // enclosing one, so strings inside "tags": ["a"] still reach the hooks under "tags".
    m_stack.push_back({node, m_path->size(), key ? key : f.key, 0, {}});
}

// The frame goes first, because the length to restore is that of the frame beneath it. The root
// frame must stay, so this may run only after a matching Push.
void JsonReader::Pop() {
    m_stack.pop_back();
    m_path->resize(m_stack.back().pathLength);
}

void JsonReader::Error(const std::string& where, const std::string& message) {
    // Set even when there is no error list, so that a caller who passed none still learns of the
    // failure.
    m_failed = true;
    const std::string line = (m_file.empty() ? "" : m_file + ": ") + where + ": " + message;
    if (m_errors) m_errors->push_back(line);
}

void JsonReader::ReportError(const char* key, const std::string& message) {
    Error(PathOf(key), message);
}

// Looks without consuming. Null means the key is absent, the array is used up, or the current node
// is the wrong kind of container for the request.
const ojson* JsonReader::PeekNode(const char* key) const {
    const Frame& f = m_stack.back();
    if (key) {
        if (!f.node->is_object()) return nullptr;
        auto it = f.node->find(key);
        return it == f.node->end() ? nullptr : &*it;
    }
    if (!f.node->is_array() || f.index >= f.node->size()) return nullptr;
    return &(*f.node)[f.index];
}

const ojson* JsonReader::Take(const char* key) {
    Frame& f = m_stack.back();
    if (key) {
        // Noted before the lookup, so absent fields count as well. CheckUnknown relies on this for
        // its suggestions: a misspelt key can be matched to the declared field that was not found.
        f.visited.emplace_back(key);
        return PeekNode(key);
    }
    const ojson* n = PeekNode(nullptr);
    ++f.index;
    return n;
}

// Accepts a key that is not read through Take; without this, strict mode would report it as
// unknown.
void JsonReader::MarkVisited(const char* key) {
    m_stack.back().visited.emplace_back(key);
}

// A key holding null counts as present here, whereas Peek reports it as '0'.
bool JsonReader::Has(const char* key) const {
    return PeekNode(key) != nullptr;
}

std::vector<std::string> JsonReader::Keys() const {
    std::vector<std::string> keys;
    const ojson* n = m_stack.back().node;
    if (n->is_object())
        for (auto it = n->begin(); it != n->end(); ++it) keys.push_back(it.key());
    return keys;
}

// Neither marks the key nor moves the array index, so a field kind can choose between forms and
// then read the same value.
char JsonReader::Peek(const char* key) const {
    const ojson* n = PeekNode(key);
    if (!n || n->is_null()) return '0';
    if (n->is_object()) return 'o';
    if (n->is_array()) return 'a';
    if (n->is_string()) return 's';
    if (n->is_boolean()) return 'b';
    return 'n';
}

// Absent and null both leave the field as it was, which is how constructor defaults survive. The
// other readers here follow the same rule.
void JsonReader::Value(const char* key, bool& v) {
    const ojson* n = Take(key);
    if (!n || n->is_null()) return;
    if (!n->is_boolean()) return Error(PathOf(key), std::string("expected a boolean, found ") + KindName(*n));
    v = n->get<bool>();
}

// Shared by the four number types. The field is written only after the kind, whole-number and
// range checks, so a refused value leaves it unchanged.
template <class T>
void JsonReader::ReadNumber(const char* key, T& v, bool integral) {
    const ojson* n = Take(key);
    if (!n || n->is_null()) return;
    if (!n->is_number()) return Error(PathOf(key), std::string("expected a number, found ") + KindName(*n));
    const double d = n->get<double>();
    // A whole number may be written with a decimal point: 3.0 is accepted for an integer field,
    // 3.5 is refused.
    if (integral && n->is_number_float() && std::floor(d) != d)
        return Error(PathOf(key), "expected a whole number, found " + Quote(n->dump()));
    // A value the field cannot hold (11e111 in a float, 1e400, 5e9 in an int) keeps the
    // field's value; in a save file that is one line, not a lost file.
    const bool fits = std::isfinite(d) && d >= static_cast<double>(std::numeric_limits<T>::lowest()) &&
                      d <= static_cast<double>(std::numeric_limits<T>::max());
    // 5e9 is whole but above the int32 maximum of 2147483647, so it ends up here. Strict mode
    // makes it an error; lenient mode logs it without marking the read as failed.
    if (!fits) {
        const std::string message =
            "number out of range for the field: " + Quote(n->dump()) + "; keeping " + ojson(v).dump();
        if (m_mode == FieldMode::Strict) return Error(PathOf(key), message);
        Log::Error((m_file.empty() ? "" : m_file + ": ") + PathOf(key) + ": " + message);
        return;
    }
    // Integers are fetched directly and not through d, since a double is exact only up to 2^53:
    // 9007199254740993 would turn into 9007199254740992.
    if (integral)
        v = n->is_number_float() ? static_cast<T>(d) : n->get<T>();
    else
        v = static_cast<T>(d);
}

void JsonReader::Value(const char* key, std::int32_t& v) {
    ReadNumber(key, v, true);
}
void JsonReader::Value(const char* key, std::int64_t& v) {
    ReadNumber(key, v, true);
}
void JsonReader::Value(const char* key, float& v) {
    ReadNumber(key, v, false);
}
void JsonReader::Value(const char* key, double& v) {
    ReadNumber(key, v, false);
}

void JsonReader::Value(const char* key, std::string& v) {
    const ojson* n = Take(key);
    if (!n || n->is_null()) return;
    if (!n->is_string()) return Error(PathOf(key), std::string("expected a string, found ") + KindName(*n));
    v = n->get<std::string>();
    // Runs after the field is stored. Array elements are reported under the key of their enclosing
    // frame.
    if (m_hooks) m_hooks->OnString(key ? key : m_stack.back().key, v, PathOf(key));
}

// False means no frame was pushed, so the caller must skip EndObject; calling it anyway would
// close the parent.
bool JsonReader::BeginObject(const char* key) {
    const ojson* n = Take(key);
    if (!n || n->is_null()) return false;
    if (!n->is_object()) {
        Error(PathOf(key), std::string("expected an object, found ") + KindName(*n));
        return false;
    }
    Push(n, key);
    return true;
}

// Builds its messages from the current path, so it has to run while the object's segment is still
// on it.
void JsonReader::CheckUnknown(const Frame& f) {
    if (m_mode != FieldMode::Strict || !f.node->is_object()) return;
    for (auto it = f.node->begin(); it != f.node->end(); ++it) {
        bool seen = false;
        for (const auto& k : f.visited)
            if (k == it.key()) {
                seen = true;
                break;
            }
        // Every declared field was visited, so the visited keys are the names it could have meant.
        if (!seen) Error(*m_path + "." + it.key(), "unknown key" + DidYouMean(it.key(), f.visited));
    }
}

// The check comes before Pop, which discards both the list of visited keys and the path segment.
void JsonReader::EndObject() {
    CheckUnknown(m_stack.back());
    Pop();
}

// The root is pushed by the constructor and has no EndObject, so its unknown keys are checked
// here. Call it once the visit is over and all nested frames are closed.
void JsonReader::Finish() {
    if (!m_stack.empty()) CheckUnknown(m_stack.front());
}

bool JsonReader::BeginArray(const char* key, size_t& size) {
    const ojson* n = Take(key);
    if (!n || n->is_null()) return false;
    if (!n->is_array()) {
        Error(PathOf(key), std::string("expected an array, found ") + KindName(*n));
        return false;
    }
    // Handed over before any element is read, so the vector field can take its full size first and
    // its elements do not move during the visit.
    size = n->size();
    Push(n, key);
    return true;
}

// Elements have no names, so there is nothing to check for unknown keys.
void JsonReader::EndArray() {
    Pop();
}

// The slot's address is handed on for a later write, so the record must stay where it is until
// references are resolved. Without hooks the reference is ignored, but Take has marked the key, so
// strict mode does not call it unknown.
void JsonReader::ObjectRef(const char* key, SceneObject*& slot) {
    const ojson* n = Take(key);
    if (!n || n->is_null() || !m_hooks) return;
    // A search from the end limited to position 0 is a test for a leading '@'.
    if (!n->is_string() || n->get<std::string>().rfind('@', 0) != 0)
        return Error(PathOf(key), "expected a reference \"@Path/To/Object\"");
    m_hooks->DeferObjectRef(n->get<std::string>(), &slot, PathOf(key));
}

// The slot is untyped: cast finds the component on an object and assign writes it back as the
// right pointer type, so both travel with the deferred request.
void JsonReader::ComponentRef(const char* key, Component*, void* slot, ComponentCast cast,
                              ComponentAssign assign, const char* typeName) {
    const ojson* n = Take(key);
    if (!n || n->is_null() || !m_hooks) return;
    if (!n->is_string() || n->get<std::string>().rfind('@', 0) != 0)
        return Error(PathOf(key), "expected a reference \"@Path/To/Object\"");
    m_hooks->DeferComponentRef(n->get<std::string>(), slot, cast, assign, typeName, PathOf(key));
}

void JsonReader::Template(const char* key, TemplateRef& v) {
    const ojson* n = Take(key);
    if (!n || n->is_null()) return;
    if (!n->is_string())
        return Error(PathOf(key), std::string("expected a template path, found ") + KindName(*n));
    // Stored before the existence check, so the field holds the path even when the template is
    // reported missing.
    v.path = n->get<std::string>();
    if (m_hooks && !m_hooks->TemplateExists(v.path))
        Error(PathOf(key), "missing template " + Quote(v.path) + m_hooks->SuggestTemplate(v.path));
}

void JsonReader::Call(const char* key, BoundCall& v) {
    const ojson* n = Take(key);
    if (!n || n->is_null() || !m_hooks) return;
    if (!n->is_object()) return Error(PathOf(key), "expected a call {\"target\", \"call\", \"arg\"}");
    // The object goes to the hooks whole and is not pushed as a frame, so CheckUnknown does not
    // look at the keys inside it.
    m_hooks->DeferCall(*n, &v, PathOf(key));
}

void JsonReader::Tree(const char* key, FieldTree& v) {
    const ojson* n = Take(key);
    if (!n || n->is_null()) return;
    if (!n->is_object()) return Error(PathOf(key), std::string("expected an object, found ") + KindName(*n));
    // An indent of -1 gives compact text, and invalid UTF-8 is replaced instead of throwing. Keys
    // inside the tree are not checked, since their record type is not known here.
    v.json = n->dump(-1, ' ', false, ojson::error_handler_t::replace);
}

// ---- writer --------------------------------------------------------------------------------

JsonWriter::JsonWriter() : m_root(ojson::object()) {
    // The stack points at a member of this object, so a writer must not be copied or moved while
    // in use.
    m_stack.push_back(&m_root);
}

// Adds a value to the innermost open container and returns it in place. The pointers kept on the
// stack stay good because a parent gets no new members while one of its children is open.
ojson& JsonWriter::Slot(const char* key, ojson init) {
    ojson& cur = *m_stack.back();
    if (key) return cur[key] = std::move(init);
    cur.push_back(std::move(init));
    return cur.back();
}

void JsonWriter::Value(const char* key, float& v) {
    // JSON has no infinity or NaN, so these are written as 0.
    if (!std::isfinite(v)) return Put(key, 0.0);
    // Goes through the short decimal text, because widening 0.1f directly would write
    // 0.10000000149011612 instead of 0.1.
    const double d = std::strtod(FloatText(v).c_str(), nullptr);
    // Whole values are written as integers, 2 and not 2.0. Below 1e15 they fit an int64 exactly.
    if (std::floor(d) == d && std::fabs(d) < 1e15)
        Put(key, static_cast<std::int64_t>(d));
    else
        Put(key, d);
}

bool JsonWriter::BeginObject(const char* key) {
    m_stack.push_back(&Slot(key, ojson::object()));
    return true;
}

// The count is not needed, as elements are appended when they are visited.
bool JsonWriter::BeginArray(const char* key, size_t&) {
    m_stack.push_back(&Slot(key, ojson::array()));
    return true;
}

void JsonWriter::Tree(const char* key, FieldTree& v) {
    // The key is left out altogether, so a later read finds it absent and keeps the field's value.
    if (v.Empty()) return;
    // The text came from this writer or from a reader's object, so it parses; anything else is
    // left out rather than written as something a reader would refuse.
    ojson tree = ojson::parse(v.json, nullptr, false);
    if (!tree.is_discarded() && tree.is_object()) Slot(key, std::move(tree));
}

}  // namespace detail

// ---- enumerations by name ------------------------------------------------------------------

namespace {
std::map<std::type_index, EnumNames::Table>& EnumTables() {
    // Built on first use, so types can be registered from static initialisers in any order. Map
    // nodes do not move, so pointers given out by Find survive later additions.
    static std::map<std::type_index, EnumNames::Table> tables;
    return tables;
}
}  // namespace

// Registering a type again replaces its earlier table.
void EnumNames::Add(std::type_index type, Table table) {
    EnumTables()[type] = std::move(table);
}

const EnumNames::Table* EnumNames::Find(std::type_index type) {
    auto it = EnumTables().find(type);
    return it == EnumTables().end() ? nullptr : &it->second;
}

void FieldVisitor::EnumByName(const char* key, std::type_index type, std::int32_t& n) {
    std::string name;
    // Reading the name also consumes the array element, so the errors below carry the right index.
    // On either error n keeps its old value.
    Value(key, name);
    const EnumNames::Table* table = EnumNames::Find(type);
    if (!table) return ReportError(key, "expected a number, found the name " + Quote(name));
    std::vector<std::string> known;
    for (const auto& [member, number] : table->names) {
        // Names are compared exactly, including case. Those that do not match are collected for
        // the suggestion.
        if (member == name) {
            n = number;
            return;
        }
        known.push_back(member);
    }
    ReportError(key, "no " + table->typeName + " named " + Quote(name) + DidYouMean(name, known));
}

// ---- vector, colour and rectangle kinds -------------------------------------------------

namespace {
template <size_t N>
void VisitFloats(FieldVisitor& v, const char* key, float* (&slots)[N], const char* const (&names)[N],
                 size_t required) {
    // The array form is taken only when reading; writing goes on to the object form below.
    if (v.IsReading() && v.Peek(key) == 'a') {
        size_t n = 0;
        if (!v.BeginArray(key, n)) return;
        // Fewer than N numbers are accepted down to the required count, and the remaining slots
        // keep their values.
        if (n < required || n > N) {
            // The array's frame is already open, so its key is on the path; passing the key again
            // would name it twice.
            v.ReportError(nullptr,
                          "expected " + std::to_string(required) + " to " + std::to_string(N) + " numbers");
        } else {
            for (size_t i = 0; i < n; ++i) v.Value(nullptr, *slots[i]);
        }
        v.EndArray();
        return;
    }
    if (!v.BeginObject(key)) return;
    // When reading, components missing from the object keep their values.
    for (size_t i = 0; i < N; ++i) v.Value(names[i], *slots[i]);
    v.EndObject();
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

void FieldIO<Vector2>::Visit(FieldVisitor& v, const char* key, Vector2& x) {
    float* s[] = {&x.x, &x.y};
    const char* const n[] = {"x", "y"};
    VisitFloats(v, key, s, n, 2);
}

void FieldIO<Vector3>::Visit(FieldVisitor& v, const char* key, Vector3& x) {
    float* s[] = {&x.x, &x.y, &x.z};
    const char* const n[] = {"x", "y", "z"};
    // Two numbers are enough: [1, 2] sets x and y and leaves z alone.
    VisitFloats(v, key, s, n, 2);
}

void FieldIO<Rect>::Visit(FieldVisitor& v, const char* key, Rect& x) {
    float* s[] = {&x.x, &x.y, &x.width, &x.height};
    const char* const n[] = {"x", "y", "width", "height"};
    VisitFloats(v, key, s, n, 4);
}

void FieldIO<Color>::Visit(FieldVisitor& v, const char* key, Color& x) {
    // Content may write colours as "#RRGGBB" or "#RRGGBBAA".
    if (v.IsReading() && v.Peek(key) == 's') {
        std::string hex;
        v.Value(key, hex);
        // The '#' may be missing; the digits are judged by their count alone.
        if (!hex.empty() && hex[0] == '#') hex.erase(0, 1);
        bool ok = hex.size() == 6 || hex.size() == 8;
        // Starts at full value so that six digits give an opaque colour: "#FF8000" becomes 255,
        // 128, 0, 255, or about 1, 0.502, 0, 1.
        unsigned char bytes[4] = {255, 255, 255, 255};
        // A length of 6 or 8 is even, so the second digit of each pair exists.
        for (size_t i = 0; ok && i < hex.size(); i += 2) {
            const int hi = HexDigit(hex[i]), lo = HexDigit(hex[i + 1]);
            if (hi < 0 || lo < 0)
                ok = false;
            else
                bytes[i / 2] = static_cast<unsigned char>(hi * 16 + lo);
        }
        // The colour is assigned only after all digits have passed, so a bad string leaves it
        // unchanged.
        if (!ok) return v.ReportError(key, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        x = {bytes[0] / 255.0f, bytes[1] / 255.0f, bytes[2] / 255.0f, bytes[3] / 255.0f};
        return;
    }
    float* s[] = {&x.r, &x.g, &x.b, &x.a};
    const char* const n[] = {"r", "g", "b", "a"};
    // Three numbers are enough, and alpha then keeps its value.
    VisitFloats(v, key, s, n, 3);
}

// ---- schema --------------------------------------------------------------------------------

namespace {
// A component type as content names it: "N4Host4TextE" -> "Text", "Velmora::Puzzle::HanoiStack"
// -> "HanoiStack" (the names are registered without their namespaces).
std::string AuthorTypeName(const char* compilerName) {
    int status = 0;
    // The demangler allocates its result with malloc, so it is released with free. When it fails,
    // the raw name is used instead.
    std::unique_ptr<char, void (*)(void*)> plain(abi::__cxa_demangle(compilerName, nullptr, nullptr, &status),
                                                 std::free);
    const std::string name = status == 0 && plain ? plain.get() : compilerName;
    // Finds the last "::" outside angle brackets, so "Host::Box<Host::Text>" gives
    // "Box<Host::Text>" and not "Text>".
    size_t start = 0;
    int depth = 0;
    for (size_t i = 0; i + 1 < name.size(); ++i) {
        if (name[i] == '<') ++depth;
        if (name[i] == '>') --depth;
        if (depth == 0 && name[i] == ':' && name[i + 1] == ':') start = i + 2;
    }
    return name.substr(start);
}

// Walks a declaration as a reader that finds every key present and one element in every
// array and map, recording each field instead of changing it.
class SchemaVisitor : public FieldVisitor {
public:
    std::vector<FieldJson::FieldInfo> fields;

    // Claiming to read makes containers create elements to describe: a vector takes the size from
    // BeginArray and a map asks Keys. Their old contents are replaced on the way.
    bool IsReading() const override { return true; }
    void Value(const char* key, bool& v) override { Add(key, "bool", v ? "true" : "false"); }
    void Value(const char* key, std::int32_t& v) override { Add(key, "int", std::to_string(v)); }
    void Value(const char* key, std::int64_t& v) override { Add(key, "int64", std::to_string(v)); }
    void Value(const char* key, float& v) override { Add(key, "float", detail::FloatText(v)); }
    void Value(const char* key, double& v) override { Add(key, "double", detail::ojson(v).dump()); }
    void Value(const char* key, std::string& v) override { Add(key, "string", detail::ojson(v).dump()); }
    bool BeginObject(const char* key) override {
        Add(key, "record", "");
        Push(key);
        return true;
    }
    void EndObject() override { Pop(); }
    bool BeginArray(const char* key, size_t& size) override {
        Add(key, "array", "");
        Push(key);
        m_path += "[]";
        // One element is enough to list the element type's fields, even when the default array is
        // empty.
        size = 1;
        return true;
    }
    void EndArray() override { Pop(); }
    // An optional field sees its key as present and creates its value, so its inner fields are
    // listed as well.
    bool Has(const char*) const override { return true; }
    std::vector<std::string> Keys() const override { return {"<key>"}; }
    // Neither 's' nor 'a' is returned, so enumerations are visited as numbers, and colours and
    // vectors in their object form.
    char Peek(const char*) const override { return '0'; }
    void ObjectRef(const char* key, SceneObject*&) override { Add(key, "reference \"@Path/To/Object\"", ""); }
    void ComponentRef(const char* key, Component*, void*, ComponentCast, ComponentAssign,
                      const char* typeName) override {
        Add(key, "reference \"@Path/To/Object\" (" + AuthorTypeName(typeName) + ")", "");
    }
    void Template(const char* key, TemplateRef& v) override {
        Add(key, "template path", detail::ojson(v.path).dump());
    }
    void Call(const char* key, BoundCall&) override { Add(key, "call {\"target\", \"call\", \"arg\"}", ""); }
    void Tree(const char* key, FieldTree&) override { Add(key, "record", ""); }
    void ReportError(const char*, const std::string&) override {}
    // Kept for the Add that follows at once with the number. A type without a table leaves null
    // here and is listed as a plain "int".
    void EnumField(const char*, std::type_index type) override { m_enum = EnumNames::Find(type); }

private:
    // An element has no key and shares its array's path. An array of records "items" is listed as
    // "items", then "items[]", then "items[].x".
    std::string Path(const char* key) const {
        if (!key) return m_path;
        return m_path.empty() ? key : m_path + "." + key;
    }
    void Add(const char* key, std::string type, std::string value) {
        if (m_enum && type == "int") {
            std::string names;
            std::vector<std::int32_t> seen;
            // Aliases are listed once, under their first name: Linear=0, None=0, In=1 become
            // "Linear=0 | In=1".
            for (const auto& [name, n] : m_enum->names) {
                if (std::find(seen.begin(), seen.end(), n) != seen.end()) continue;
                seen.push_back(n);
                names += (names.empty() ? "" : " | ") + name + "=" + std::to_string(n);
            }
            type = m_enum->typeName + " (" + names + ")";
            // The default is shown by the member's first name. A number that matches no member
            // stays a number.
            for (const auto& [name, n] : m_enum->names)
                if (std::to_string(n) == value) {
                    value = detail::ojson(name).dump();
                    break;
                }
        }
        // Cleared so that the next plain integer field is not described as this enumeration.
        m_enum = nullptr;
        fields.push_back({Path(key), std::move(type), std::move(value)});
    }
    void Push(const char* key) {
        // The old length is enough to undo the change, because Path only appends to m_path.
        m_stack.push_back(m_path.size());
        m_path = Path(key);
    }
    void Pop() {
        m_path.resize(m_stack.back());
        m_stack.pop_back();
    }
    std::string m_path;
    std::vector<size_t> m_stack;
    const EnumNames::Table* m_enum = nullptr;
};
}  // namespace

std::vector<FieldJson::FieldInfo> FieldJson::Describe(const VisitFn& fields) {
    SchemaVisitor v;
    fields(v);
    return std::move(v.fields);
}

// ---- record <-> text ----------------------------------------------------------------------

std::string FieldJson::Write(const VisitFn& fields, int indent) {
    detail::JsonWriter w;
    fields(w);
    // An indent of 0 or more puts members on separate lines, a negative one keeps all on one line.
    // Invalid UTF-8 in a string is replaced, so it does not make the write throw.
    return w.Result().dump(indent, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// A false result does not mean the record is unchanged: once the root is an object, good values
// are stored even when others are reported.
bool FieldJson::Read(std::string_view text, const VisitFn& fields, FieldMode mode,
                     std::vector<std::string>* errors) {
    std::string error;
    auto root = detail::ParseJson(text, &error);
    if (!root) {
        if (errors) errors->push_back(error);
        return false;
    }
    if (!root->is_object()) {
        if (errors) errors->push_back("$: expected an object");
        return false;
    }
    // No hooks are passed, so object, component and call references are left as they are.
    detail::JsonReader r(*root, mode, "", errors);
    fields(r);
    // Must come before the result is taken, since unknown keys at the root are found only here.
    r.Finish();
    return !r.Failed();
}

}  // namespace Host
