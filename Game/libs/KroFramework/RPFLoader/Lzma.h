#pragma once

#include <optional>
#include <string>
#include <string_view>

/// LZMA in the "alone" layout: 5 property bytes, the decoded size in 8 bytes, then the data.
namespace kro::ResPkgMgr {

/// Nothing for a stream that is damaged, is cut short or decodes to more than `kMaxSize`. Its size may be left open,
/// for an end marker.
std::optional<std::string> Uncompress_LZMA(std::string_view stream);

/// Throws `std::runtime_error` when the encoder fails.
std::string Compress_LZMA(std::string_view bytes);

}  // namespace kro::ResPkgMgr
