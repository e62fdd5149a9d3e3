/*
 * Answers requests about the player's account: what the village holds, its name, the end of the
 * guide and a referral code. The read handlers fill a reply from the village, while the others
 * record a step in the stored player, such as the guide's end or the referrer, which decides
 * whether it may be taken again or what it costs. Some awards are granted at once, others go out
 * as mail and wait in the inbox. routePlayerRequests ties each handler to its frame type.
 */
#include "LocalServer/Requests/Router.h"
#include "LocalServer/Rules/Mail.h"
#include "LocalServer/Rules/Prices.h"
#include "LocalServer/Rules/Texts.h"

namespace kro::Server {

namespace {

constexpr std::size_t kLongestName = 16;
constexpr Award kGuideAward{Award::kUnits, kDragon, 1};
constexpr Award kWelcomeAward{Award::kResource, kGems, 50};
constexpr Award kGiftAward{Award::kStone, kRed, 3};
constexpr Award kReferralAward{Award::kResource, kGems, 30};

ResUserData userData(Village& me, const ReqUserData& request) {
    if (request.user_id() == me.uid())
        return userDataOf(me);
    // Another player's record is wrapped in a Village of its own, so that visitOf works on the
    // owner while me stays the sender.
    const Village owner(me.world, found(me.world.players.find(request.user_id()), "no such player"));
    ResUserData data = visitOf(owner);
    // The client takes the pack of any village that it is sent for its own.
    *data.mutable_packitems() = packOf(me);
    return data;
}

ResUserBuildings userBuildings(Village& me, const ReqUserBuildings&) {
    ResUserBuildings reply;
    reply.set_user_id(me.uid());
    *reply.mutable_buildings() = buildingsOf(me);
    return reply;
}

ResUserTroops userTroops(Village& me, const ReqUserTroops&) {
    ResUserTroops reply;
    reply.set_user_id(me.uid());
    *reply.mutable_troops() = troopsOf(me);
    return reply;
}

ResWeaponLevels weaponLevels(Village& me, const ReqWeaponLevels&) {
    ResWeaponLevels reply;
    *reply.mutable_weapon_levels() = unitLevelsOf(me);
    return reply;
}

ResUserPack userPack(Village& me, const ReqUserPack&) {
    ResUserPack reply;
    *reply.mutable_items() = packOf(me);
    return reply;
}

/// Ending the session is the connection's business; this only has the request checked.
void logOut(Village&, const ReqUserLogout&) {}

ResNewbieFinish setName(Village& me, const ReqUserSetName& request) {
    const std::string& name = request.user_name();
    // A name that cleaning would change is refused rather than corrected, so the stored name is
    // exactly the one that was sent.
    require(cleaned(name, kLongestName) == name && showsSomething(name), Result::BadRequest, "not a valid name");
    // The first name is free: at 0 renames nothing is paid, from 1 on each change costs
    // kRenameGems. Payment comes first, so a refusal there leaves the old name.
    if (me.player.renames() > 0)
        me.pay(kGems, kRenameGems);
    me.player.set_name(name);
    me.player.set_renames(me.player.renames() + 1);
    return {};
}

ResNewbieFinish finishGuide(Village& me, const ReqNewbieFinish&) {
    ResNewbieFinish reply;
    // The flag makes the awards a one-time matter; a repeated request gets an empty reply, not an
    // error.
    if (!me.player.newbie())
        return reply;
    me.player.set_newbie(false);
    sendMail(me.world, me.player, "mail.welcome", {}, {kWelcomeAward});
    const std::string& code = me.world.giftCode;
    // The code is both the argument of the mail's text and the lock on its award.
    lockWithCode(sendMail(me.world, me.player, "mail.giftCode", code, {kGiftAward}), code);

    me.grant(kGuideAward);
    NewbieAward& award = *reply.add_award();
    award.set_award_type(kGuideAward.kind);
    award.set_award_id(kGuideAward.id);
    award.set_award_amount(kGuideAward.amount);
    return reply;
}

void enterReferralCode(Village& me, const ReqEnterRefcode& request) {
    Stored::Player& referrer = found(me.world.players.find(request.refcode()), "no such code");
    // The code is the referrer's uid. Each player can enter one once and not their own, but a
    // referrer is paid for every player who names them.
    require(&referrer != &me.player && !me.player.has_referrer(), Result::NotAllowed, "the code cannot be used");
    me.player.set_referrer(referrer.uid());
    sendMail(me.world, me.player, "mail.referral", referrer.name(), {kReferralAward});
    sendMail(me.world, referrer, "mail.referral", me.player.name(), {kReferralAward});
}

}  // namespace

void routePlayerRequests(Router& router) {
    // Only this route lets user_id name somebody else; the Router holds the others to the
    // sender's.
    router.on(FrameType::UserData, userData, Router::Names::Anybody);
    router.on(FrameType::UserBuildings, userBuildings);
    router.on(FrameType::UserTroops, userTroops);
    router.on(FrameType::WeaponLevels, weaponLevels);
    router.on(FrameType::UserPack, userPack);
    router.on(FrameType::UserLogout, logOut);
    router.on(FrameType::UserSetName, setName);
    router.on(FrameType::NewbieFinish, finishGuide);
    router.on(FrameType::EnterRefcode, enterReferralCode);
}

}  // namespace kro::Server
