#pragma once
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/Log.h"
#include "ui/MathExtensions.h"

namespace Velmora::ListExt {

// Exchanges two elements; an index outside the list is reported and nothing moves.
template <class T>
void Swap(std::vector<T>& list, int indexA, int indexB) {
    const int n = static_cast<int>(list.size());
    if (indexA < 0 || indexB < 0 || indexA >= n || indexB >= n) {
        Host::Log::Error("ListExt.Swap: index " + std::to_string(indexA) + " or " + std::to_string(indexB) +
                         " outside a list of " + std::to_string(n));
        return;
    }
    using std::swap;
    swap(list[static_cast<size_t>(indexA)], list[static_cast<size_t>(indexB)]);
}

// Fisher-Yates from the back with a freshly seeded generator.
template <class T>
void Shuffle(std::vector<T>& list) {
    Host::Random rng = MathExtensions::GetRandom();
    int n = static_cast<int>(list.size());
    while (n > 1) {
        const int k = rng.Range(0, n);
        --n;
        using std::swap;
        swap(list[static_cast<size_t>(k)], list[static_cast<size_t>(n)]);
    }
}

template <class T>
bool IsEqual(const std::vector<T>& list1, const std::vector<T>& list2) {
    return list1.size() == list2.size() && std::equal(list1.begin(), list1.end(), list2.begin());
}

// Every element of list2 is in list1 (and, with shouldSameSize, the counts match).
template <class T>
bool IsContain(const std::vector<T>& list1, const std::vector<T>& list2, bool shouldSameSize) {
    if (shouldSameSize && list1.size() != list2.size()) return false;
    for (const T& e : list2)
        if (std::find(list1.begin(), list1.end(), e) == list1.end()) return false;
    return true;
}

// The first entry that is not null, or null.
template <class T>
T* GetNullable(const std::vector<T*>& list) {
    for (T* e : list)
        if (e) return e;
    return nullptr;
}

}  // namespace Velmora::ListExt
