#pragma once

#include <string_view>

namespace engine {

/// Hears a document as it streams by.
class XmlHandler {
public:
    virtual ~XmlHandler() = default;

    virtual void startElement(std::string_view name) = 0;
    virtual void endElement(std::string_view name) = 0;

    /// The text of one element may come in several pieces.
    virtual void text(std::string_view characters) = 0;
};

/// Parses a UTF-8 document. On a malformed one it logs a warning and answers false; the handler has then heard all
/// that came before the fault.
bool parseXml(std::string_view document, XmlHandler& handler);

}  // namespace engine
