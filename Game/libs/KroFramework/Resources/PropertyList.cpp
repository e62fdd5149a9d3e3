/*
 * Turns the events of an XML parser into nested dictionaries and arrays. Text is gathered for the
 * current key or value, open containers wait on a stack, and a finished value goes into the
 * container on top. A closing container either joins its parent in the same way or becomes the
 * result, depending on the kind of root the caller wants. The reader keeps its state after a
 * document, so each document gets a new one.
 */
#include "KroFramework/Resources/PropertyList.h"

#include <algorithm>
#include <variant>

#include "Engine/Base/Log.h"
#include "Engine/Platform/Files.h"
#include "Engine/Platform/Xml.h"

namespace kro::Core {

namespace {

using engine::Array;
using engine::Dictionary;

// Values are copied and destroyed recursively.
constexpr std::size_t kMaxDepth = 64;

bool isScalar(std::string_view element) {
    return element == "string" || element == "integer" || element == "real";
}

/// Builds the containers of a document and keeps one of the kind `Root`.
template <class Root>
class PropertyListReader final : private engine::XmlHandler {
public:
    std::optional<Root> read(std::string_view document) {
        if (!engine::parseXml(document, *this))
            return std::nullopt;
        if (_tooDeep) {
            engine::log::warning("a property list nests too deeply");
            return std::nullopt;
        }
        return std::move(_root);
    }

private:
    struct OpenContainer {
        std::string key;  // under which its parent will hold it
        std::variant<Dictionary, Array> content;
    };

    void startElement(std::string_view name) override {
        // Text is gathered inside keys and scalars; any other element turns this off, so the white
        // space between elements is dropped.
        _gathered = name == "key" ? &_key : isScalar(name) ? &_value : nullptr;
        if (_gathered)
            _gathered->clear();
        else if (name == "dict")
            open(Dictionary());
        else if (name == "array")
            open(Array());
    }

    void text(std::string_view characters) override {
        // Appended, so that a text arriving in several pieces comes out whole.
        if (_gathered)
            *_gathered += characters;
    }

    void endElement(std::string_view name) override {
        _gathered = nullptr;
        // The value was cleared when the element started, so an empty one is stored as an empty
        // text.
        if (isScalar(name))
            store(_key, _value);
        else if (name == "true" || name == "false")
            store(_key, name == "true" ? "1" : "0");
        else if (name == "dict" || name == "array")
            close();
    }

    void open(std::variant<Dictionary, Array> content) {
        // The 65th nested container sets the flag, which stays set for the rest of the document.
        _tooDeep = _tooDeep || _open.size() == kMaxDepth;
        // The key is saved with the container, because keys inside it will overwrite `_key`.
        if (!_tooDeep)
            _open.push_back({_key, std::move(content)});
    }

    void close() {
        // Containers past the limit were never pushed, so the stack no longer matches the closing
        // elements and must not be popped.
        if (_tooDeep)
            return;
        // Taken off the stack first, so that its parent is on top when it is stored.
        OpenContainer closed = std::move(_open.back());
        _open.pop_back();

        const auto isRootKind = [](const OpenContainer& open) { return std::holds_alternative<Root>(open.content); };
        // A container of the wanted kind with none of that kind around it is a candidate for the
        // result and is not stored in its parent. When arrays are wanted, a dictionary holding [1,
        // [2]] stores [2] in the outer array, which then becomes the result. Of two dictionaries
        // side by side in an array, the first is kept and the second dropped.
        if (!isRootKind(closed) || std::ranges::any_of(_open, isRootKind))
            std::visit([&](auto& content) { store(closed.key, std::move(content)); }, closed.content);
        else if (!_root || std::is_same_v<Root, Array>)
            _root = std::move(std::get<Root>(closed.content));
    }

    void store(const std::string& key, engine::Value value) {
        // An outermost container of the other kind, or a value outside any container, has no
        // parent and is discarded.
        if (_open.empty())
            return;
        // A repeated key keeps its last value, and an array ignores the key.
        if (auto* dictionary = std::get_if<Dictionary>(&_open.back().content))
            dictionary->insert_or_assign(key, std::move(value));
        else
            std::get<Array>(_open.back().content).push_back(std::move(value));
    }

    std::optional<Root> _root;
    std::vector<OpenContainer> _open;
    std::string _key;
    std::string _value;
    std::string* _gathered = nullptr;  // where text goes, if anywhere
    bool _tooDeep = false;
};

template <class Root>
std::optional<Root> readFile(const std::string& path) {
    // A file that reads well but has no container of the wanted kind gives nothing, without the
    // warning below.
    if (const auto document = engine::files::read(path))
        return PropertyListReader<Root>().read(*document);
    engine::log::warning("cannot read the property list ", path);
    return std::nullopt;
}

}  // namespace

std::optional<Dictionary> createCCDictionaryWithData(std::string_view document) {
    return PropertyListReader<Dictionary>().read(document);
}

std::optional<Dictionary> createCCDictionaryWithContentsOfFile(const std::string& path) {
    return readFile<Dictionary>(path);
}

std::optional<Array> createCCArrayWithContentsOfFile(const std::string& path) {
    return readFile<Array>(path);
}

}  // namespace kro::Core
