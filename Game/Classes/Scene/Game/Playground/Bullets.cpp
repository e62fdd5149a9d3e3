/*
 * Creates the bullet for one shot and puts it on the map. `createBulletForEntity` first settles
 * who emits the shot, the shooter or the building that contains it, and takes the configuration by
 * the emitter's name. The projectile's data then give the starting offset, from the hand of a
 * character on foot or from a muzzle in all other cases. That offset places both the attack effect
 * and the bullet, which is recorded last, so a failed lookup leaves the bullet lists as they were.
 */
#include <cmath>

#include "Components/ComponentNames.h"
#include "Engine/Base/Log.h"
#include "KroFramework/Core/Entity.h"
#include "KroFramework/Core/MemPool.h"
#include "KroFramework/Resources/ResourceManager.h"
#include "Model/GameModel.h"
#include "Scene/Game/PlaygroundLayer.h"

namespace kro::Game {

using namespace Components;
using engine::Point;
using Model::ProjectileConfigElement;

namespace {

// The bits of a character's direction.
constexpr int kFacesLeft = 1;
constexpr int kFacesLevel = 4;
constexpr int kFacesUp = 8;
constexpr int kFacesDown = 16;

// A building plays its effects from its middle, which lies this far above its foot for each cell of its plot.
constexpr float kMiddleHeightPerCell = 20;

// Up is tested before down, and down before level; with none of these bits the height is 0. A
// direction of 9 has the bits 8 and 1, up and left, and gives (-widthX, upY).
Point handOf(const Core::Entity& character, const ProjectileConfigElement& projectile) {
    const int facing = character.property(ENTITY_PROPERTY_CURRENT_DIRECTION);
    const int height = facing & kFacesUp      ? projectile.upY()
                       : facing & kFacesDown  ? projectile.downY()
                       : facing & kFacesLevel ? projectile.middleY()
                                              : 0;
    const int reach = facing & kFacesLeft ? -projectile.widthX() : projectile.widthX();
    return {static_cast<float>(reach), static_cast<float>(height)};
}

// The angle is in radians, as `std::cos` expects. The muzzle lies on a circle around a point above
// the foot: with a height of 50, an offset of 30 and an angle of 0, it is at (30, 50).
Point muzzleOf(const Core::Entity& shooter, const ProjectileConfigElement& projectile) {
    const float angle = shooter.property(ENTITY_PROPERTY_CURRENT_ANGLE);
    return Point{0, static_cast<float>(projectile.startHeight())} +
           Point{std::cos(angle), std::sin(angle)} * static_cast<float>(projectile.startOffset());
}

}  // namespace

PlaygroundLayer::EntityPtr PlaygroundLayer::createBulletForEntity(const EntityPtr& shooter) {
    if (!shooter)
        return nullptr;

    // A troop that stands in a building fires that building's bullets.
    const EntityPtr container = shooter->property(ENTITY_PROPERTY_CONTAINER).lock();
    // The emitter lends its name, position and effect, while the level and the angle are still
    // read from the shooter.
    Core::Entity& emitter = container ? *container : *shooter;
    const std::string name = emitter.property(ENTITY_PROPERTY_NAME);
    const bool onFoot = !container && shooter->property(ENTITY_PROPERTY_TYPE) == Model::EntityType::Character;

    const Model::GameModel& model = *Model::GameModel::sharedInstance();
    // `config` may point into the object that `building` holds, so `building` has to outlive its
    // use.
    const auto building = onFoot ? nullptr : model.buildingConfigOfName(name);
    const Model::ObjectConfigElement* config = building.get();
    if (onFoot)
        config = model.characterConfigOfName(name).get();
    if (!config)
        return nullptr;

    EntityPtr bullet = Core::ResourceManager::sharedInstance()->loadEntityWithModelName("bullet." + name,
                                                                                        Core::ownedBy(shooter.get()));
    if (!bullet)
        return nullptr;
    const std::string& projectileName =
        config->levelText(Model::LevelSpecifiedDataType::Projectile, shooter->property(ENTITY_PROPERTY_LEVEL));
    bullet->changeSkin(projectileName);
    const auto& projectile = model.projectileConfigOfName(projectileName);
    if (!projectile) {
        engine::log::warning("Error!bulletConfig Read Fail!");
        return nullptr;
    }

    const Point start = onFoot ? handOf(*shooter, *projectile) : muzzleOf(*shooter, *projectile);
    // The offset is measured from the foot, but a building's effect starts from its middle. For a
    // plot 3 cells high the middle is at 60, so a start of (30, 80) becomes an effect offset of
    // (30, 20). On foot, or inside a container, nothing is subtracted.
    const Point middle{0, building && !container ? kMiddleHeightPerCell * building->sizeInMap().height : 0};
    emitter.setProperty(ENTITY_EFFECT_OFFSET_POSITION, start - middle);
    emitter.sendMessage(REQUEST_OBJECT_PLAY_EFFECT, {{PARAMETER_EFFECT_TYPE, Model::EffectType::Attack}});
    // Must be set before the record is made, because the record reads its location from the
    // position in its constructor.
    bullet->setPosition(emitter.getPosition() + start);

    // Only the bullet's sprite comes on stage.
    const auto record = makePooled<Map::EntityInfo>(*this, bullet);
    _bullets.push_back(record);
    _entities.push_back(record);
    // Sprites with the glow blend go to a node of their own. A bullet without this sprite is still
    // recorded and returned.
    if (auto* sprite = bullet->getObject<engine::Sprite>("bullet"))
        (sprite->getBlendFunc() == engine::kGlowBlend ? _glowingBulletNode : _bulletNode)->addChild(sprite);
    return bullet;
}

}  // namespace kro::Game
