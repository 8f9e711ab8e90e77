#pragma once
#include <deque>
#include <initializer_list>
#include <optional>
#include <span>

namespace Velmora {

// Two queues that hand items back and forth: taking from one side puts the item at the back
// of the other, so nothing is ever lost and the items cycle.
template <class T>
class CDoubleQueue {
public:
    CDoubleQueue() = default;
    explicit CDoubleQueue(std::span<const T> items) : m_first(items.begin(), items.end()) {}
    CDoubleQueue(std::initializer_list<T> items) : m_first(items) {}

    void Enqueue(T item) { m_first.push_back(std::move(item)); }
    // The head of the first side, now also the back of the second; nothing when empty.
    std::optional<T> DequeueFirst() { return Move(m_first, m_second); }
    // The head of the second side, now also the back of the first; nothing when empty.
    std::optional<T> DequeueSecond() { return Move(m_second, m_first); }
    int Count() const { return static_cast<int>(m_first.size() + m_second.size()); }

    const std::deque<T>& First() const { return m_first; }
    const std::deque<T>& Second() const { return m_second; }

private:
    static std::optional<T> Move(std::deque<T>& from, std::deque<T>& to) {
        if (from.empty()) return std::nullopt;
        to.push_back(std::move(from.front()));
        from.pop_front();
        return to.back();
    }

    std::deque<T> m_first;
    std::deque<T> m_second;
};

}  // namespace Velmora
