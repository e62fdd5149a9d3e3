#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {

/// Small settings that outlive the process. Every write reaches the disk before it returns, so there is no flush.
class KeyValueStore {
public:
    /// Reads the file. A damaged one is renamed to "<path>.damaged", and the store starts empty.
    explicit KeyValueStore(std::string path);

    /// The game's store, in the writable folder as it is now.
    static KeyValueStore& shared();

    std::string getString(std::string_view key, std::string_view fallback = {}) const;
    int getInt(std::string_view key, int fallback = 0) const;

    void setString(std::string_view key, std::string_view value);
    void setInt(std::string_view key, int value);

private:
    bool parse(std::string_view text);
    void save() const;

    std::string _path;
    std::map<std::string, std::string, std::less<>> _entries;
};

}  // namespace engine
