#pragma once

#include <string>
#include <vector>

#include "KroFramework/Fptree/FptNode.h"
#include "KroGraphics/Nodes/Sprite.h"

namespace kro::EffectsSystem {

/// Shows the frame, or without one an empty rectangle of the texture, which makes a mere holder of children. False when
/// there is no such frame or texture.
bool showExportedPicture(engine::Sprite& sprite, std::string_view frame, std::string_view texture);

/// Gives one particle the look of an entry of "effectExport.json": properties, "children" and "actions", to any depth.
///
/// Every particle of an export builds the same things in the same order. So each is numbered, made once, and from then
/// on copied from the effects cache.
class ParticleExport {
public:
    using Actions = std::vector<engine::Ref<engine::Action>>;

    /// Gives the matrix, colour and frame animations that it has started. An unknown export changes nothing.
    static Actions applyTo(Graphics::Sprite& particle, const std::string& exportName);

private:
    explicit ParticleExport(std::string name) : _name(std::move(name)) {}

    void addParticleChildren(Graphics::Sprite& parent, const FptNode& config);
    void runParticleAction(const FptNode& config, Graphics::Sprite& target);
    engine::Ref<Graphics::Sprite> childSprite(const Graphics::Sprite& parent, const FptNode& config);
    std::string nextCacheKey(std::string_view kind);

    std::string _name;
    int _builtCount = 1;  ///< The particle itself is the first.
    Actions _animations;
};

}  // namespace kro::EffectsSystem
