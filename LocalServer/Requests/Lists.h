#pragma once

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace kro::Server {

// Reading a message makes each entry of its lists, which costs what the sender chooses. These step over the entries in
// the bytes instead, so that a list longer than the game sends costs no more than a glance before it is refused.

/// How often the field at the end of the path occurs in a message's bytes, counted in each message on the way: {4, 6}
/// counts field 6 of every field 4. Refuses bytes that are no message.
std::size_t countInBytes(std::string_view message, std::initializer_list<int> path);

/// How many numbers the field holds in a message's bytes, each on its own or packed in a list, which reading them would
/// make one by one. Refuses bytes that are no message.
std::size_t countNumbersInBytes(std::string_view message, int field);

/// Refuses the request unless the list at the path holds at most `most` entries.
void requireAtMost(std::string_view request, std::initializer_list<int> path, std::size_t most, const char* why);

/// The message's bytes without the first occurrences of the field beyond its last `most`; none when it has no more
/// than those. Refuses bytes that are no message.
std::optional<std::string> keepingLast(std::string_view message, int field, std::size_t most);

}  // namespace kro::Server
