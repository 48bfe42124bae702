#pragma once
// The last N items of a kind, most recent first, as the notes and the conversion
// history keep them: an item put in goes to the top, an equal one already there moves
// up instead of appearing twice, and the oldest drops when the list is full.
//
//   {b, a, -} Add(c) -> {c, b, a}     {c, b, a} Add(a) -> {a, c, b}     {a, c, b} Add(d) -> {d, a,
//   c}

#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>
#include <stdexcept>

namespace quantrel {

/// `IsFree(item)` tells a free place; free places come after the items.
template <class T, std::size_t N, auto IsFree> class RecentItems {
public:
    static constexpr std::size_t kSize = N;

    /// Puts `item` first. Taken by value: it may be one of the items being moved.
    void Add(T item) {
        auto last = m_items.end() - 1;
        for (auto it = m_items.begin(); it != m_items.end() && !std::invoke(IsFree, *it); ++it)
            if (*it == item) {
                last = it;
                break;
            }
        std::move_backward(m_items.begin(), last, last + 1);
        m_items.front() = std::move(item);
    }

    /// Item k, counted from 1; std::out_of_range outside 1..N.
    const T& At(std::size_t k) const {
        if (k < 1 || k > N)
            throw std::out_of_range("no such recent item");
        return m_items[k - 1];
    }
    /// Sets item k (1..N), as when the stored list is read.
    void Set(std::size_t k, T item) {
        if (k < 1 || k > N)
            throw std::out_of_range("no such recent item");
        m_items[k - 1] = std::move(item);
    }

    const std::array<T, N>& Items() const { return m_items; }

private:
    std::array<T, N> m_items{};
};

} // namespace quantrel
