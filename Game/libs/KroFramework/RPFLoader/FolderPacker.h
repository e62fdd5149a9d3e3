#pragma once

#include <filesystem>

namespace kro::ResPkgMgr {

/// Packs every file under `source`, named by its relative path, into packages in the folder `out`: ".json" files as
/// packed trees into "rpfaac.rpf", the others into "rpfaab.rpf". These replace the two packages that were there. The
/// same files give the same bytes. Throws `std::runtime_error`, and then leaves no half-written package.
void packFolder(const std::filesystem::path& source, const std::filesystem::path& out);

}  // namespace kro::ResPkgMgr
