/*
 * Sells shields, resources and magic stones, merges stones and sets them into buildings. Each
 * purchase looks up its offer or price on the server and takes only the kind and amount from the
 * request. Stones are counted by colour and level; merging and buying change those counts, while
 * embedding and removing change only the building's record.
 */
#include "LocalServer/Requests/Router.h"
#include "LocalServer/Requests/Slack.h"
#include "LocalServer/Rules/Prices.h"

namespace kro::Server {

namespace {

constexpr int kStonesPerMerge = 3;

int buyShield(Village& me, int days) {
    const ShieldOffer& offer =
        found(findIn(kShields, [&](const ShieldOffer& each) { return each.days == days; }), "no such shield");
    const Time now = me.world.now;
    // An offer never bought starts at 0 in the map and so is not cooling down. The lookup above
    // comes first, so that no entry is made for a length that is not on offer.
    auto& coolDownEnd = (*me.player.mutable_shield_cool_down_ends())[days];
    // With a slack of 10, a cool-down that ends at now + 10 passes and one that ends at now + 11
    // is refused.
    require(coolDownEnd <= now + kSlack, Result::Busy, "the shield is cooling down");
    coolDownEnd = now + offer.coolDown;
    me.pay(kGems, offer.gems);
    // A running shield is extended, not replaced: with one day left, buying two days gives three.
    // An expired one counts from now.
    me.player.set_shield_end(std::max<Time>(me.player.shield_end(), now) + days * kDay);
    return offer.gems;
}

int buyResource(Village& me, int resource, int amount) {
    // A negative amount would turn the purchase round, so it is refused before a price is worked
    // out.
    require((resource == kGold || resource == kElixir) && amount >= 0, Result::BadRequest, "that cannot be bought");
    const int price = gemsForResource(amount);
    me.pay(kGems, price);
    me.gain(resource, amount);
    return price;
}

ResExchange exchange(Village& me, const ReqExchange& request) {
    const int type = request.target().resource_type();
    const int amount = request.target().resource_amount();
    // For a shield the amount is its length in days, which picks the offer; for other types it is
    // the quantity to buy.
    const int price = type == kShieldDays ? buyShield(me, amount) : buyResource(me, type, amount);
    ResExchange reply;
    *reply.mutable_cost() = resourceOf(kGems, price);
    return reply;
}

ResShieldCoolDown shieldCoolDowns(Village& me, const ReqShieldCoolDown&) {
    // The reply has three fixed fields, filled in the order of kShields, so reordering that table
    // changes which shield each field speaks of.
    const auto endOf = [&](const ShieldOffer& offer) {
        return wireTime(valueAt(me.player.shield_cool_down_ends(), offer.days));
    };
    ResShieldCoolDown reply;
    reply.set_cd1(endOf(kShields[0]));
    reply.set_cd2(endOf(kShields[1]));
    reply.set_cd3(endOf(kShields[2]));
    return reply;
}

void buyStones(Village& me, const ReqBuyMagicStone& request) {
    const StoneLevel& stone = found(findStone(request.id(), request.level()), "no such stone");
    require(request.amount() > 0, Result::BadRequest, "not an amount");
    // The price is widened before multiplying, so that a large amount cannot overflow an int. The
    // amount was checked to be positive, or the cost could be negative.
    me.pay(stone.currency, std::int64_t{stone.price} * request.amount());
    me.changeStones(request.id(), request.level(), request.amount());
}

/// A merge that fails costs the gems, but not the stones.
ResMergeMagicStone mergeStones(Village& me, const ReqMergeMagicStone& request) {
    const int colour = request.id();
    // Three stones of one colour and level make one of the next level, so the level above must
    // exist as well.
    require(me.spareStones(colour, request.level()) >= kStonesPerMerge, Result::TooPoor, "too few stones");
    const int level = request.level() + 1;
    const StoneLevel& merged = found(findStone(colour, level), "the stones are at their last level");
    me.pay(kGems, merged.mergeGems);

    // A rigged outcome takes precedence over chance, but value_or has its argument evaluated
    // first, so a random number is drawn either way.
    const bool succeeds = me.world.rigging.merges.value_or(me.world.random.below(100) < merged.mergePercent);
    if (succeeds) {
        me.changeStones(colour, request.level(), -kStonesPerMerge);
        me.changeStones(colour, level, 1);
    }
    ResMergeMagicStone reply;
    reply.set_succ(succeeds ? 1 : 0);
    reply.set_id(colour);
    reply.set_level(level);
    return reply;
}

void embedStone(Village& me, const ReqEmbedMagicStone& request) {
    Stored::Building& building = buildingOf(me, request.target());
    // The stone's count is not lowered here; the building's record is what shows that it is in
    // use.
    require(me.spareStones(request.id(), request.level()) > 0, Result::TooPoor, "no such spare stone");
    require(!building.has_stone(), Result::Busy, "the building holds a stone already");
    building.mutable_stone()->set_colour(request.id());
    building.mutable_stone()->set_level(request.level());
}

void removeStone(Village& me, const ReqRemoveMagicStone& request) {
    Stored::Building& building = buildingOf(me, request.target());
    require(building.has_stone(), Result::NotAllowed, "the building holds no stone");
    building.clear_stone();
}

}  // namespace

void routeShopRequests(Router& router) {
    router.on(FrameType::Exchange, exchange);
    router.on(FrameType::ShieldCoolDown, shieldCoolDowns);
    router.on(FrameType::BuyMagicStone, buyStones);
    router.on(FrameType::MergeMagicStone, mergeStones);
    router.on(FrameType::EmbedMagicStone, embedStone);
    router.on(FrameType::RemoveMagicStone, removeStone);
}

}  // namespace kro::Server
