#pragma once
#include <initializer_list>
#include <span>
#include <vector>

namespace Velmora {

// An expected sequence with a cursor: the dial, the tap-in-order puzzles and the dialogs
// feed it one input at a time and it says whether that was the next expected element.
//
// What is still expected is always the tail of the full sequence, so the queue is kept as a
// cursor into it: matching and resetting never allocate.
template <class T>
class CSequence {
public:
    CSequence() = default;
    explicit CSequence(std::span<const T> sequences) { AddSequences(sequences); }
    CSequence(std::initializer_list<T> sequences) {
        AddSequences(std::span<const T>(sequences.begin(), sequences.size()));
    }

    // Appends to the full sequence and to what is still expected.
    void AddSequence(T seq) { m_initialSequences.push_back(std::move(seq)); }
    // Replaces the full sequence and starts over.
    void AddSequences(std::span<const T> sequences) {
        m_initialSequences.assign(sequences.begin(), sequences.end());
        ResetSequences();
    }
    const std::vector<T>& ResetSequences() {
        m_cursor = 0;
        return m_initialSequences;
    }
    void ClearAll() {
        m_initialSequences.clear();
        m_cursor = 0;
    }
    const std::vector<T>& GetInitialSequences() const { return m_initialSequences; }
    // How many elements are still expected.
    int Count() const { return static_cast<int>(m_initialSequences.size() - m_cursor); }

    static bool Compare(const T& x, const T& y) { return x == y; }

    // True (and consumed) when `seq` is the next expected element. A wrong element starts the
    // sequence over; it is not tried again against the new front.
    bool IsMatchPeek(const T& seq) {
        if (Count() == 0) return false;
        if (Compare(m_initialSequences[m_cursor], seq)) {
            ++m_cursor;
            return true;
        }
        ResetSequences();
        return false;
    }
    // The next expected element, removed; the type's default when nothing is expected.
    T DequeueSequence() {
        if (Count() == 0) return T{};
        return m_initialSequences[m_cursor++];
    }
    // The next expected element without consuming it; null when nothing is expected.
    const T* Peek() const { return Count() == 0 ? nullptr : &m_initialSequences[m_cursor]; }

private:
    std::vector<T> m_initialSequences;
    size_t m_cursor = 0;  // m_initialSequences[m_cursor..] is what is still expected
};

}  // namespace Velmora
