/*
 * Keeps the settings in a map and mirrors them in one text file. The constructor loads it through
 * `parse`; each setter changes the map and has `save` write the whole file anew. Integers are kept
 * as decimal text.
 */
#include "Engine/Platform/KeyValueStore.h"

#include <cstdio>
#include <iomanip>
#include <sstream>

#include "Engine/Base/Log.h"
#include "Engine/Platform/Files.h"

namespace engine {
namespace {

// The file is lines of `"key" "value"` and then this word, which tells a whole file from one that was cut short.
constexpr std::string_view kEndMark = "end";

}  // namespace

KeyValueStore::KeyValueStore(std::string path) : _path(std::move(path)) {
    // A missing file is a normal first start. One that cannot be read counts as empty text, which
    // lacks the end mark, and so as damaged.
    if (!files::exists(_path) || parse(files::read(_path).value_or("")))
        return;
    // `parse` may have stored some pairs before it met the damage.
    _entries.clear();
    const std::string aside = _path + ".damaged";
    std::rename(_path.c_str(), aside.c_str());
    log::warning("the settings are damaged and were set aside as ", aside);
}

KeyValueStore& KeyValueStore::shared() {
    std::string path = files::writableFolder() + "settings.txt";
    static KeyValueStore store(path);
    // When the folder has changed, the same object is refilled from the new file, so references
    // handed out earlier stay valid.
    if (store._path != path)
        store = KeyValueStore(std::move(path));
    return store;
}

std::string KeyValueStore::getString(std::string_view key, std::string_view fallback) const {
    const auto entry = _entries.find(key);
    return entry != _entries.end() ? entry->second : std::string(fallback);
}

int KeyValueStore::getInt(std::string_view key, int fallback) const {
    const auto entry = _entries.find(key);
    return entry != _entries.end() ? toInt(entry->second) : fallback;
}

void KeyValueStore::setString(std::string_view key, std::string_view value) {
    _entries[std::string(key)] = value;
    save();
}

void KeyValueStore::setInt(std::string_view key, int value) {
    setString(key, std::to_string(value));
}

bool KeyValueStore::parse(std::string_view text) {
    std::istringstream in{std::string(text)};
    std::string key, value;
    while ((in >> std::ws).peek() == '"' && in >> std::quoted(key) >> std::quoted(value))
        _entries[key] = value;
    // After `"volume" "7"` the word must follow. A text cut inside a quoted value fails the
    // stream, and then this read fails too.
    return in >> key && key == kEndMark;
}

void KeyValueStore::save() const {
    std::ostringstream out;
    for (const auto& [key, value] : _entries)
        out << std::quoted(key) << ' ' << std::quoted(value) << '\n';
    out << kEndMark << '\n';
    if (!files::replaceAtomically(_path, out.view()))
        log::error("cannot write the settings to ", _path);
}

}  // namespace engine
