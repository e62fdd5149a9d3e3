/*
 * Turns an emitter's config entry into a list of particle variants and keeps that list in the
 * effects cache. A request looks in the cache first; on a miss it finds the entry, reads one
 * variant per index and stores them all as `boost::any`. Each caller then gets a list of its own,
 * unpacked from those values.
 */
#include "KroGraphics/Effects/ParticleParam.h"

#include "KroFramework/Utilities/AnyCast.h"
#include "KroGraphics/Effects/CEffectsCache.h"
#include "KroGraphics/Effects/EffectsConfig.h"
#include "KroGraphics/Effects/EffectsMath.h"

namespace kro::EffectsSystem {

namespace {

constexpr std::string_view kExportNameKey = "ParticleExportName";

// Every key holds a list of values, and `index` picks the one for this variant. The initializers
// must keep the order of the struct's fields, as the language demands of designated ones.
_tagPARTICLEPARAM readVariant(const FptNode& entry, int index) {
    const auto number = [&](std::string_view key) { return getConfigValue_int(entry, key, index); };
    const auto converted = [&](std::string_view key) { return zunValueConv(number(key)); };
    const auto flag = [&](std::string_view key) { return getConfigValue_bool(entry, key, index); };
    return {
        .particleCount = number("ParticleCount"),
        .emissionTime = number("EmissionTime"),
        .minLife = number("MinLife"),
        .maxLife = number("MaxLife"),
        .minHorizAngle = number("MinHorizAngle"),
        .maxHorizAngle = number("MaxHorizAngle"),
        .minVertAngle = number("MinVertAngle"),
        .maxVertAngle = number("MaxVertAngle"),
        .minSpeed = converted("MinSpeed"),
        .maxSpeed = converted("MaxSpeed"),
        .startZ = converted("StartZ"),
        .gravity = converted("Gravity"),
        .inertia = static_cast<float>(converted("Inertia")),
        .startScale = number("StartScale"),
        .endScale = number("EndScale"),
        .minRotate = number("MinRotate"),
        .maxRotate = number("MaxRotate"),
        .fadeOutTime = number("FadeOutTime"),
        .startRadius = converted("StartRadius"),
        .orientToMovement = flag("OrientToMovement"),
        .orientToParent = flag("OrientToParent"),
        .bounceFromGround = flag("BounceFromGround"),
        .additiveBlend = flag("AdditiveBlend"),
        .exportName = getConfigValue_string(entry, kExportNameKey, index),
        // These two are meant to follow the first variant.
        .scaleToFit = getConfigValue_bool(entry, "ScaleToFit", 0),
        .limitPosition = getConfigValue_bool(entry, "LimitPosition", 0),
        .isSpeedTrail = flag("isSpeedTrail"),
    };
}

}  // namespace

std::vector<_tagPARTICLEPARAM> variantsOfEmitter(const std::string& name) {
    // The prefix sets these entries apart from others in the shared cache: "smoke" is stored under
    // "EffectsItem_smoke".
    const std::string key = "EffectsItem_" + name;
    std::vector<boost::any> cached;
    if (!CEffectsCache::getValueVector(key, cached)) {
        const FptNode* entry = emitterNamed(name);
        // An unknown name returns before anything is cached, so it is looked up again on the next
        // call.
        if (!entry)
            return {};
        // The number of export names alone decides how many variants there are: three names give
        // the indices 0 to 2, however many values the other keys have.
        for (int index = 0; index < configValueCount(*entry, kExportNameKey); ++index)
            cached.emplace_back(readVariant(*entry, index));
        CEffectsCache::addValueVector(key, cached);
    }

    std::vector<_tagPARTICLEPARAM> variants;
    variants.reserve(cached.size());
    // The type asked for must be the one that `readVariant` put in, since a `boost::any` gives its
    // value back only as the exact type stored.
    for (const boost::any& variant : cached)
        variants.push_back(Utilities::any_cast<_tagPARTICLEPARAM>(variant));
    return variants;
}

}  // namespace kro::EffectsSystem
