#pragma once

#include <string_view>

#include "Engine/Base/Object.h"

namespace kro::Graphics {
class Sprite;
}

/// New sprites of the frames that the icon configurations name; null where they name none.
namespace kro::Utilities {

/// The small and the large picture of a troop or a spell.
engine::Ref<Graphics::Sprite> getCharatersIconByName(std::string_view name);
engine::Ref<Graphics::Sprite> getCharatersPhotoByName(std::string_view name);

engine::Ref<Graphics::Sprite> getMagicStoneIcon(std::string_view type, int level);

}  // namespace kro::Utilities
