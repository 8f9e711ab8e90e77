#pragma once
// Typed publish/subscribe. A messenger keeps one ordered set of observers of any kind; a
// broadcast of a T reaches the members that implement IObserver<T> for that exact T, in
// registration order, synchronously. Nothing is allocated per broadcast.
//
// IObserver<> (no argument) is the marker every observer is registered under.
#include <algorithm>
#include <vector>

namespace Velmora {

template <class T = void>
class IObserver;

template <>
class IObserver<void> {
public:
    virtual ~IObserver() = default;
};

template <class T>
class IObserver : public virtual IObserver<void> {
public:
    virtual void ReceiveMessage(T ev) = 0;
};

template <class Member>
class CGenericMessenger {
public:
    void AddObserver(Member* observer) {
        if (observer && std::find(m_observers.begin(), m_observers.end(), observer) == m_observers.end())
            m_observers.push_back(observer);
    }
    bool RemoveObserver(Member* observer) {
        auto it = std::find(m_observers.begin(), m_observers.end(), observer);
        if (it == m_observers.end()) return false;
        m_observers.erase(it);
        return true;
    }
    template <class M>
    void BroadcastMessage(M msg) {
        // Index walk: the set is not changed during a broadcast, and this keeps the loop
        // well defined if a handler breaks that rule.
        for (size_t i = 0; i < m_observers.size(); ++i)
            if (auto* o = dynamic_cast<IObserver<M>*>(m_observers[i])) o->ReceiveMessage(msg);
    }
    size_t Count() const { return m_observers.size(); }
    bool Contains(const Member* observer) const {
        return std::find(m_observers.begin(), m_observers.end(), observer) != m_observers.end();
    }

private:
    std::vector<Member*> m_observers;
};

class CMessenger : public CGenericMessenger<IObserver<>> {};

}  // namespace Velmora
