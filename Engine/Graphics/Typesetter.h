#pragma once

#include <string_view>

#include "Engine/Graphics/FontDefinition.h"
#include "Engine/Graphics/SpriteFrame.h"

namespace engine {

/// A frame that shows UTF-8 text and has the size of its box. The text is measured now, but painted only when the frame
/// is first rasterised.
Ref<SpriteFrame> typesetText(std::string_view text, const FontDefinition& style);

}  // namespace engine
