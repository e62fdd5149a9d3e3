/*
 * Keeps a table of resource amounts, fills it from the scene owner's data on activation, and lets
 * messages of the model overwrite it. The types that the building can hold are settled at
 * initialisation; the handlers look a type up without adding it, so messages about others fall
 * through. Changes are shown by updateResource, which draws through showFillLevel and asks for the
 * collect icon only if that succeeded. Lost life takes its own path: it is turned into an estimate
 * of the loot, which sets the strength of the steal effect.
 */
#include "Components/Buildings/Storage.h"

#include <algorithm>
#include <array>

#include <boost/format.hpp>

#include "Engine/Base/Log.h"
#include "Engine/Graphics/SpriteFrameCache.h"
#include "KroGraphics/Effects/PlayEffect.h"
#include "Model/GameModel.h"
#include "Model/ModelNames.h"
#include "Scene/Game/SceneOwner.h"

namespace kro::Game::Components {

namespace Data = Model::Data;
using Model::GameModel;
using Model::LevelSpecifiedDataType;
using Model::ResourceType;

namespace {

const Utilities::Creatable<Storage> kCreatable{"storage"};

// Ties a resource to its capacity column and its effects. A null effect means that none is played.
struct ResourceRow {
    ResourceType type;
    LevelSpecifiedDataType capacity;
    const char* collectEffect;
    const char* stealEffect;
};

constexpr std::array kResources{
    ResourceRow{ResourceType::Gold, LevelSpecifiedDataType::MaxStoredGold, "Collect Gold", "Steal Gold"},
    ResourceRow{ResourceType::Elixir, LevelSpecifiedDataType::MaxStoredElixir, "Collect Elixir", "Steal Elixir"},
    ResourceRow{ResourceType::DarkElixir, LevelSpecifiedDataType::MaxStoredDarkElixir, nullptr, nullptr},
};

// A raider is only told the share that can be looted, so the look makes up for the rest.
constexpr float kRaidedProducerFactor = 2;
constexpr float kRaidedStorageFactor = 5;

constexpr engine::Point kCollectEffectOffset{0, 100};
constexpr int kAmountOfFullCollectEffect = 2000;
constexpr float kWeakestCollectEffect = 0.05F;

constexpr std::chrono::milliseconds kStealEffectInterval{800};
constexpr int kAmountOfPlainStealEffect = 500;
constexpr float kWeakestStealEffect = 0.5F;
constexpr float kStrongestStealEffect = 2;
// Well inside the range of int, so the running sum can be converted back without overflow.
constexpr double kMostStolen = 1e9;

// A whole below 1 counts as 1, which avoids dividing by zero. The result is not limited here: 50
// of 0 gives 50.
float share(int part, int whole) {
    return static_cast<float>(part) / static_cast<float>(std::max(whole, 1));
}

// The member pointer picks the collect or the steal column. A type without a row, or with a null
// effect, plays nothing.
void playEffect(ResourceType type, const char* ResourceRow::*effect, engine::Point position, float factor) {
    const auto row = std::ranges::find(kResources, type, &ResourceRow::type);
    if (row != kResources.end() && *row.*effect)
        EffectsSystem::PlayEffect(*row.*effect, position, factor);
}

std::string frameName(const std::string& pattern, const std::string& exportName, int number) {
    boost::format name;
    // This must come before the parsing. A pattern that does not fit the two arguments then yields
    // some text instead of throwing, and the frame lookup decides what becomes of it.
    name.exceptions(boost::io::no_error_bits);
    return (name.parse(pattern) % exportName % number).str();
}

const Model::PlayerData& sceneOwner() {
    return *GameModel::sharedInstance()->currentSceneOwner();
}

}  // namespace

bool Storage::initWithContainer(const std::shared_ptr<Core::ComponentContainer>& container, const FptNode& node) {
    if (!GameComponent::initWithContainer(container, node))
        return false;
    _config = buildingConfig();
    if (!_config)
        return false;

    // A producer holds just the resource it makes; its capacity columns are not looked at.
    if (isProducer())
        _resources[_config->producesResource()] = 0;
    for (const ResourceRow& row : kResources) {
        // For a storage, the capacity at level 0 decides which types it holds, not the capacity at
        // the current level.
        if (!isProducer() && _config->levelInt(row.capacity, /*level=*/0) != 0)
            _resources[row.type] = 0;
    }

    registerWritableProperty(ENTITY_PROPERTY_STORAGE_RESOUCES, &Storage::_resources);
    registerMessageHandler(Data::NOTIFY_BUILDING_RESOURCE_PRODUCE, &Storage::onResourceChanged);
    registerMessageHandler(Data::NOTIFY_BUILDING_STORAGE_CHANGED, &Storage::onResourceChanged);
    registerMessageHandler(Data::NOTIFY_BUILDING_RESOURCE_FULL, &Storage::onShowResourceFull);
    registerMessageHandler(Data::NOTIFY_RESOURCE_CHANGED, &Storage::onTotalMaxResourceChanged);
    registerMessageHandler(Data::NOTIFY_RESOURCE_CAPACITY, &Storage::onTotalMaxResourceChanged);
    registerMessageHandler(Data::NOTIFY_BUILDING_RESOURCE_COLLECTED, &Storage::onResourceCollected);
    registerMessageHandler(NOTIFICATION_ENTITY_LIFE_CHANGED, &Storage::onNOTIFICATION_ENTITY_LIFE_CHANGED);
    return true;
}

void Storage::setProperty(const std::string& key, const FptNode& node) {
    if (DEFENSE_PROPERTY_FRAME_COUNT == key) {
        _frameCount = node.get_value<int>();
    } else if (key == "pattern") {
        _pattern = node.text();
    } else if (key == "sprites") {
        for (const auto& [index, name] : node) {
            // Names that match no sprite in the layout are passed over.
            if (auto* sprite = namedNode<engine::Sprite>(name.text()))
                _sprites.emplace_back(sprite);
        }
    }
}

void Storage::onActive() {
    for (auto& [type, amount] : _resources) {
        // Only amounts still at zero are read from the owner's data, so one that was set before
        // activation survives.
        if (amount == 0)
            _initialAmount = amount = sceneOwner().resourceCurrent(objectId(), type);
    }
    // This only draws; the collect icon is not asked for on activation.
    showFillLevel();
}

void Storage::onResourceChanged(const Core::Message& event) {
    int* amount = amountNamedBy(event);
    if (!amount || !event.hasParameter(Data::PARAMETER_RESOURCE_AMOUNT))
        return;
    *amount = event.get(Data::PARAMETER_RESOURCE_AMOUNT);
    // For another player's building the new amount is stored, but this handler leaves the look as
    // it was.
    if (isOwnerLocal())
        updateResource();
}

void Storage::onShowResourceFull(const Core::Message& event) {
    int* amount = amountNamedBy(event);
    if (!amount)
        return;
    *amount = event.get(Data::PARAMETER_RESOURCE_AMOUNT);
    // Sent on its own because updateResource can stop early, for instance when the building has no
    // icon limit.
    sendMessage(NOTIFICATION_ENTITY_MAKESURE_UISHOW);
    updateResource();
}

void Storage::onTotalMaxResourceChanged(const Core::Message& event) {
    // There is no check for the own id here: the message concerns a type, so each building that
    // holds it refreshes.
    if (_resources.contains(event.get(Data::PARAMETER_RESOURCE_TYPE)))
        updateResource();
}

void Storage::onResourceCollected(const Core::Message& event) {
    int* amount = amountNamedBy(event);
    if (!amount)
        return;
    // It is meant that any collection empties the look, even one that leaves some behind.
    *amount = 0;

    const ResourceType type = event.get(Data::PARAMETER_RESOURCE_TYPE);
    // The effect plays only while the owner has room left for this type.
    if (sceneOwner().resourceStorageRemainCapacity(type) > 0) {
        // The amount is measured against the building's maximum, but against no more than 2000.
        // Collecting 500 gives 0.5 with a maximum of 1000, and 0.25 with one of 50000.
        const float strength =
            share(event.get(Data::PARAMETER_RESOURCE_AMOUNT),
                  std::min(levelValue(LevelSpecifiedDataType::ResourceMax), kAmountOfFullCollectEffect));
        playEffect(type, &ResourceRow::collectEffect, entity()->getPosition() + kCollectEffectOffset,
                   std::clamp(strength, kWeakestCollectEffect, 1.0F));
    }
    if (isOwnerLocal())
        updateResource();
}

void Storage::onNOTIFICATION_ENTITY_LIFE_CHANGED(const Core::Message& message) {
    // A building that had nothing when it became active has no loot to show.
    if (_initialAmount == 0)
        return;
    // The loot is estimated from the share of hitpoints lost. A hit of 50 on 400 hitpoints, with
    // 800 stored at the start, adds 0.125 * 800 = 100; a negative hit takes some away again.
    const double damage = share(message.get(PARAMETER_HIT_VALUE), levelValue(LevelSpecifiedDataType::Hitpoints));
    _stolenSinceEffect =
        static_cast<int>(std::clamp(_stolenSinceEffect + damage * _initialAmount, -kMostStolen, kMostStolen));

    const auto now = engine::Clock::monotonic();
    // Hits that come too soon after the last effect only add to the sum. The first one always
    // passes, as no time is stored yet.
    if (_lastStealEffect && now - *_lastStealEffect <= kStealEffectInterval)
        return;
    _lastStealEffect = now;

    // Takes the sum and resets it in one step, so the next effect counts only later losses. With a
    // maximum of 500 or more, 250 stolen gives 0.5, while 1500 gives 3 and is cut to 2 below.
    const float strength =
        share(std::exchange(_stolenSinceEffect, 0), std::min(getMaxResources(), kAmountOfPlainStealEffect));
    for (const auto& [type, amount] : _resources) {
        playEffect(type, &ResourceRow::stealEffect, entityProperty(ENTITY_PROPERTY_CENTER),
                   std::clamp(strength, kWeakestStealEffect, kStrongestStealEffect));
    }
    updateResource();
}

int* Storage::amountNamedBy(const Core::Message& event) {
    // Looking up with find keeps foreign types from being added. The returned pointer leads into
    // the table, so use it before the table changes.
    const auto held = _resources.find(event.get(Data::PARAMETER_RESOURCE_TYPE));
    return held != _resources.end() && isMine(event) ? &held->second : nullptr;
}

int Storage::levelValue(LevelSpecifiedDataType type) const {
    return _config->levelInt(type, level());
}

bool Storage::isProducer() const {
    return _config->producesResource() != ResourceType::None;
}

int Storage::getMaxResources() const {
    if (isProducer())
        return levelValue(LevelSpecifiedDataType::ResourceMax);
    // The first positive capacity wins, in the order gold, elixir, dark elixir.
    for (const ResourceRow& row : kResources) {
        if (const int capacity = levelValue(row.capacity); capacity > 0)
            return capacity;
    }
    return 0;
}

void Storage::updateResource() {
    // The order matters: showFillLevel is called for its drawing too, so the look is refreshed
    // even when the owner is not local.
    if (!showFillLevel() || !isOwnerLocal())
        return;
    // showFillLevel returns true only for exactly one resource, so the first entry is the one
    // held.
    const auto [type, amount] = *_resources.begin();
    const int iconLimit = levelValue(LevelSpecifiedDataType::ResourceIconLimit);
    // A limit of 0 turns the icon off. With a limit of 100, an amount of 99 asks for nothing and
    // 100 does.
    if (iconLimit == 0 || amount < iconLimit)
        return;
    sendMessage(NOTIFICATION_ENTITY_MAKESURE_UISHOW);
    sendMessage(Data::NOTIFY_BUILDING_RESOURCE_ICON,
                {{Data::PARAMETER_ID, objectId()}, {Data::PARAMETER_RESOURCE_TYPE, type}});
}

bool Storage::showFillLevel() {
    const std::string& exportName = _config->levelText(LevelSpecifiedDataType::ExportName, level());
    if (_pattern.empty() || _resources.size() != 1 || exportName.empty())
        return false;

    float fill = share(_resources.begin()->second, getMaxResources());
    // A producer that is 30% full is drawn at 60%, while a storage at 30% reaches 150% and is
    // clamped to full below.
    if (GameModel::sharedInstance()->sceneMode() == Model::SceneMode::ServerBattle)
        fill *= isProducer() ? kRaidedProducerFactor : kRaidedStorageFactor;
    const auto steps = static_cast<float>(std::max(_frameCount, 1) - 1);
    // With 5 frames there are 4 steps: empty gives frame 1, half gives 3, 99% gives 4, and only a
    // full building gives 5. A count of 0 or 1 always gives frame 1.
    const int number = static_cast<int>(steps * std::clamp(fill, 0.0F, 1.0F) + 1);

    engine::SpriteFrame* frame = engine::SpriteFrameCache::shared().find(frameName(_pattern, exportName, number));
    // The sprites keep their last frame, and the false result also stops updateResource before the
    // icon.
    if (!frame) {
        engine::log::warning("Error!Storage can't find frame. maybe caused by TipPop");
        return false;
    }
    for (const auto& sprite : _sprites)
        sprite->setDisplayFrame(frame);
    return true;
}

}  // namespace kro::Game::Components
