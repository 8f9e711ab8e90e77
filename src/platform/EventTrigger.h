#pragma once
// The per-element list of (event kind, callbacks). Code adds callbacks with AddListener;
// content can bind calls per kind: {"type": "EventTrigger", "m_entries": [{"kind": 2, "calls": [...]}]}.
#include <functional>
#include <vector>

#include "platform/PointerEvent.h"
#include "platform/SceneObject.h"

namespace Host {

class EventTrigger : public Component, public IPointerHandler {
public:
    using Callback = std::function<void(const PointerEventData&)>;

    struct Entry {
        PointerEventKind kind = PointerEventKind::Click;
        std::vector<BoundCall> calls;
        std::vector<Callback> callbacks;  // code only, not content
        void Fields(FieldVisitor& v);
    };

    // Appends a callback for `kind`; entries already there stay first.
    void AddListener(PointerEventKind kind, Callback callback);
    size_t EntryCount() const { return m_entries.size(); }

    // The element's trigger, created when it has none.
    static EventTrigger& FindOrAdd(SceneObject& element);

    bool HandlesPointer(PointerEventKind kind) const override;
    void OnPointer(PointerEventKind kind, const PointerEventData& data) override;
    void Fields(FieldVisitor& v) override;

    std::vector<Entry> m_entries;
};

}  // namespace Host
