/*
 * Feeds a whole document to expat in one call and passes its elements and text on to an
 * `XmlHandler`; attributes are dropped.
 */
#include "Engine/Platform/Xml.h"

#include <memory>

#include <expat.h>

#include "Engine/Base/Log.h"

namespace engine {
namespace {

XmlHandler& handlerOf(void* context) {
    return *static_cast<XmlHandler*>(context);
}

}  // namespace

bool parseXml(std::string_view document, XmlHandler& handler) {
    const std::unique_ptr<XML_ParserStruct, decltype(&XML_ParserFree)> owner(XML_ParserCreate("UTF-8"), XML_ParserFree);
    XML_Parser parser = owner.get();
    if (!parser)
        return false;

    XML_SetUserData(parser, &handler);
    // Expat takes plain function pointers, so the lambdas capture nothing and get the handler
    // through `context`. The views they pass on point into expat's memory and last only for the
    // call.
    XML_SetElementHandler(
        parser, [](void* context, const char* name, const char**) { handlerOf(context).startElement(name); },
        [](void* context, const char* name) { handlerOf(context).endElement(name); });
    XML_SetCharacterDataHandler(parser, [](void* context, const char* characters, int length) {
        handlerOf(context).text({characters, static_cast<std::size_t>(length)});
    });

    // `XML_TRUE` marks the last piece, so an element left open at the end is an error.
    if (XML_Parse(parser, document.data(), static_cast<int>(document.size()), XML_TRUE) == XML_STATUS_OK)
        return true;
    log::warning("malformed XML at line ", XML_GetCurrentLineNumber(parser), ": ",
                 XML_ErrorString(XML_GetErrorCode(parser)));
    return false;
}

}  // namespace engine
