/*
 * Finds the name of a sprite frame in an icon configuration and makes a new sprite from it. The
 * callers of iconFrom differ only in the configuration, entry and key they pass; the result is
 * null when the configuration does not load or the frame name is empty.
 */
#include "KroFramework/Utilities/Icons.h"

#include "KroFramework/Resources/ResourceManager.h"
#include "KroGraphics/Nodes/Sprite.h"

namespace kro::Utilities {

namespace {

constexpr std::string_view kCharacterIcons = "ui/layout/charactericon.json";
constexpr std::string_view kMagicStoneIcons = "ui/layout/magicstoneicon.json";

engine::Ref<Graphics::Sprite> iconFrom(std::string_view configuration, std::string_view entry, std::string_view key) {
    const auto icons = Core::ResourceManager::sharedInstance()->loadConfiguration(configuration);
    const std::string_view frame = icons ? icons->child(entry).child(key).text() : "";
    return frame.empty() ? nullptr : Graphics::Sprite::createWithSpriteFrameName(frame);
}

}  // namespace

engine::Ref<Graphics::Sprite> getCharatersIconByName(std::string_view name) {
    return iconFrom(kCharacterIcons, name, "ICON");
}

engine::Ref<Graphics::Sprite> getCharatersPhotoByName(std::string_view name) {
    return iconFrom(kCharacterIcons, name, "PHOTO");
}

engine::Ref<Graphics::Sprite> getMagicStoneIcon(std::string_view type, int level) {
    // Levels are stored under their decimal text, so level 3 reads the key "3".
    return iconFrom(kMagicStoneIcons, type, std::to_string(level));
}

}  // namespace kro::Utilities
