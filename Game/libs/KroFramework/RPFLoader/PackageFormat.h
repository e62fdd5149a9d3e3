#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// What the reader and the writer of packages agree on. A package is a scrambled header, a scrambled
/// `RPF_PkgDescription`, and then the chunks that have no files of their own. A chunk is scrambled, then compressed.
namespace kro::ResPkgMgr {

/// The bits of `nResType`.
inline constexpr int kResTypeTextures = 0x2;
inline constexpr int kResTypeConfigurations = 0x4;
inline constexpr int kResTypeChunkFiles = 0x100000;

/// The values of `nCompress` and `nEncrypt`; any other means that the step is left out.
inline constexpr int kCompressLzma = 0x10001;
inline constexpr int kEncryptXor = 0x20001;

inline constexpr std::size_t kHeaderSize = 44;

/// No description, chunk or item is larger, so a damaged length cannot exhaust the memory.
inline constexpr std::size_t kMaxSize = 64 << 20;

/// "rpfaac.rpf" and "rpfaac.0012" for the configuration type.
std::string GetPkgFileName(int resType);
std::string GetChunkFileName(int resType, int index);

/// Scrambles or unscrambles. It keeps idle eyes out and is not encryption.
std::string ObfuscatedData(std::string bytes);

std::string makeHeader(std::uint32_t descriptionSize);

/// The size of the description, when the bytes start with a sound header.
std::optional<std::size_t> readHeader(std::string_view bytes);

}  // namespace kro::ResPkgMgr
