#pragma once

#include <cstddef>
#include <optional>
#include <utility>

namespace kro::Server {

/// What a full port knows of a connection whose place a newcomer might take.
struct Waiting {
    /// How many connections its address holds, itself among them, and the newcomer among those of its own address.
    std::size_t held;
    /// Whether the client has sent anything yet.
    bool heard;
};

/// Of the connections in the order they came, the one whose place a newcomer takes, or `last` when there is none: one
/// of the address that holds the most, its silent ones before one that has sent part of its request or login, the
/// oldest first. None of an address that holds fewer than the newcomer's would with him is put out, so that a crowd
/// from many addresses takes its own places, and a player's slow request keeps its place while another address holds
/// more than his. `waiting` gives none for a connection that may not be put out.
template <class Iterator, class Describe>
Iterator whichToPutOut(Iterator first, Iterator last, std::size_t newcomers, const Describe& waiting) {
    auto chosen = last;
    std::pair<std::size_t, bool> chosenRank;
    for (auto each = first; each != last; ++each) {
        const std::optional<Waiting> candidate = waiting(*each);
        if (!candidate || candidate->held < newcomers)
            continue;
        const std::pair rank(candidate->held, !candidate->heard);
        // The first of equal rank is the oldest.
        if (chosen == last || rank > chosenRank) {
            chosen = each;
            chosenRank = rank;
        }
    }
    return chosen;
}

}  // namespace kro::Server
