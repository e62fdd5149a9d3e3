#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Engine/Base/Value.h"

/// Readers of XML property lists. Numbers stay texts, and true and false become "1" and "0". Each gives nothing when
/// the document has no container of its kind and, with a warning, when it is malformed.
namespace kro::Core {

/// The first dictionary that the document opens.
std::optional<engine::Dictionary> createCCDictionaryWithData(std::string_view document);
std::optional<engine::Dictionary> createCCDictionaryWithContentsOfFile(const std::string& path);

/// The last array that lies in no other, which is the root when that is an array.
std::optional<engine::Array> createCCArrayWithContentsOfFile(const std::string& path);

}  // namespace kro::Core
