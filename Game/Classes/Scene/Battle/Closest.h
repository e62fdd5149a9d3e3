#pragma once

#include <optional>

namespace kro::Game::Battle {

/// Keeps the first of the candidates with the least distance.
template <class T>
class Closest {
public:
    void offer(const T& candidate, float distance) {
        if (!_best || distance < _distance) {
            _best = candidate;
            _distance = distance;
        }
    }

    const std::optional<T>& best() const { return _best; }

private:
    std::optional<T> _best;
    float _distance = 0;
};

}  // namespace kro::Game::Battle
