#include "platform/EventTrigger.h"

namespace Host {

void EventTrigger::Entry::Fields(FieldVisitor& v) {
    v("kind", kind);
    v("calls", calls);
}

void EventTrigger::AddListener(PointerEventKind kind, Callback callback) {
    // One entry per AddListener keeps the order of adding across kinds and adapters.
    Entry e;
    e.kind = kind;
    e.callbacks.push_back(std::move(callback));
    m_entries.push_back(std::move(e));
}

EventTrigger& EventTrigger::FindOrAdd(SceneObject& element) {
    if (auto* t = element.GetComponent<EventTrigger>()) return *t;
    return element.AddComponent<EventTrigger>();
}

bool EventTrigger::HandlesPointer(PointerEventKind kind) const {
    for (const auto& e : m_entries)
        if (e.kind == kind) return true;
    return false;
}

void EventTrigger::OnPointer(PointerEventKind kind, const PointerEventData& data) {
    // A callback may add entries (an adapter created in a tap): walk by index, up to the
    // entries that were there when the event arrived.
    const size_t n = m_entries.size();
    for (size_t i = 0; i < n && i < m_entries.size(); ++i) {
        if (m_entries[i].kind != kind) continue;
        for (size_t k = 0; k < m_entries[i].calls.size(); ++k) m_entries[i].calls[k].Invoke();
        for (size_t k = 0; k < m_entries[i].callbacks.size(); ++k) {
            Callback cb = m_entries[i].callbacks[k];  // survives the entry list growing
            cb(data);
        }
    }
}

void EventTrigger::Fields(FieldVisitor& v) {
    v("m_entries", m_entries);
}

}  // namespace Host
