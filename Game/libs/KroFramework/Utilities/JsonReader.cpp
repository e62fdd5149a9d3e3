#include "KroFramework/Utilities/JsonReader.h"

#include <sstream>

#include <boost/property_tree/json_parser.hpp>

namespace kro::Utilities {
namespace {

// The parser recurses once for every level, so a text of nothing but brackets would overflow the stack.
constexpr int kMaxDepth = 64;

bool nestsTooDeeply(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size() && depth <= kMaxDepth; ++i) {
        const char c = text[i];
        if (c == '"')
            inString = !inString;
        else if (inString)
            i += c == '\\';
        else
            depth += (c == '{' || c == '[') - (c == '}' || c == ']');
    }
    return depth > kMaxDepth;
}

}  // namespace

std::optional<boost::property_tree::ptree> readJson(std::string_view text) {
    if (nestsTooDeeply(text))
        return std::nullopt;
    try {
        std::istringstream in{std::string(text)};
        boost::property_tree::ptree tree;
        boost::property_tree::read_json(in, tree);
        return tree;
    } catch (const boost::property_tree::ptree_error&) {
        return std::nullopt;
    }
}

}  // namespace kro::Utilities
