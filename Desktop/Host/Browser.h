#pragma once

#include <string>

namespace kro::Desktop {

/// Opens an http or https address in the user's browser. Anything else is refused with a log line, because the
/// desktop's opener would just as well start a local file or program.
bool openInBrowser(const std::string& url);

}  // namespace kro::Desktop
