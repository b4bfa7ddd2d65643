// The game's values as a test found them, put back when the test ends: whatever a test sets or a
// step it runs changes, the next test starts from the same state, in any order.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>
#include <vector>

class StateSnapshot {
public:
    StateSnapshot();
    ~StateSnapshot();
    StateSnapshot(const StateSnapshot&) = delete;
    StateSnapshot& operator=(const StateSnapshot&) = delete;

private:
    template <typename T>
    void keep(T& value)
    {
        putBack.push_back([&value, saved = value] { value = saved; });
    }
    template <typename T, std::size_t N>
    void keep(T (&values)[N])
    {
        std::array<T, N> saved;
        std::copy(values, values + N, saved.begin());
        putBack.push_back([&values, saved] { std::copy(saved.begin(), saved.end(), values); });
    }

    std::vector<std::function<void()>> putBack;
};
