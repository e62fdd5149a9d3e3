/*
 * Handles unions from founding and joining to war. Handlers that act on the player's own union
 * fetch it through ownUnion or ledUnion, which check membership and leadership, while those that
 * only look accept any id and answer blank for an unknown one. Lists of members come from
 * membersOf and share describeMember for their rows. Membership changes and wars are carried out
 * by the union rules; the handlers check first, then call them and send the news.
 */
#include <boost/algorithm/string/predicate.hpp>

#include "LocalServer/Requests/Router.h"
#include "LocalServer/Rules/Battles.h"
#include "LocalServer/Rules/Mail.h"
#include "LocalServer/Rules/Prices.h"
#include "LocalServer/Rules/Ranks.h"
#include "LocalServer/Rules/Texts.h"
#include "LocalServer/Rules/Unions.h"

namespace kro::Server {

namespace {

constexpr std::size_t kLongestName = 32;
constexpr std::size_t kLongestDescription = 256;
constexpr int kLastFlag = 9;
constexpr int kMostSearchResults = 50;
constexpr int kApprove = 0;
constexpr int kRemoveMember = -1;

// The id in the request must agree with the stored membership, so a client that still shows a
// former union cannot act on the present one by mistake.
Stored::Union& ownUnion(Village& me, const std::string& id) {
    Stored::Union* club = unionOf(me);
    require(club && club->id() == id, Result::NotAllowed, "not your union");
    return *club;
}

// Membership is checked first, so somebody from outside is told that it is not their union rather
// than that they are not its leader.
Stored::Union& ledUnion(Village& me, const std::string& id) {
    Stored::Union& club = ownUnion(me, id);
    require(club.leader() == me.uid(), Result::NotAllowed, "only the leader may do that");
    return club;
}

/// Null unless the player's union is at war with that one.
const Stored::Union* enemyUnion(Village& me, const std::string& id) {
    const Stored::Union* ours = unionOf(me);
    // The player's own union must be ruled out here, since it is also a side in the war and would
    // pass the comparison below.
    if (!ours || ours->id() == id || !isAtWar(me.world, *ours))
        return nullptr;
    const Stored::War& war = ours->war();
    // Either side may have declared the war, so both ids are compared.
    return war.attacker_id() == id || war.defender_id() == id ? me.world.unions.find(id) : nullptr;
}

/// Most trophies first; nobody for an unknown union.
std::vector<const Stored::Player*> membersOf(World& world, const Stored::Union* club) {
    std::vector<const Stored::Player*> members;
    if (club) {
        for (const std::string& uid : club->members())
            members.push_back(&world.players.at(uid));
    }
    // The sort is stable, so members with equal trophies keep the order in which the union lists
    // them.
    std::ranges::stable_sort(members, std::greater{}, &Stored::Player::trophies);
    return members;
}

template <class Row>
void describeMember(Row& row, const Stored::Union& club, const Stored::Player& member) {
    row.set_user_id(member.uid());
    row.set_type(memberTypeOf(club, member.uid()));
    row.set_user_name(member.name());
    row.set_exp(member.experience());
    row.set_trophy(member.trophies());
}

/// An unknown union is blank, which no client takes for its own.
ResUnionInfo unionInfo(Village& me, const ReqUnionInfo& request) {
    const Stored::Union* club = me.world.unions.find(request.id());
    ResUnionInfo reply;
    *reply.mutable_info() = infoOf(me.world, club ? *club : Stored::Union::default_instance());
    return reply;
}

ResUnionMembers members(Village& me, const ReqUnionMembers& request) {
    const Stored::Union* club = me.world.unions.find(request.id());
    ResUnionMembers reply;
    // An unknown union gives an empty list, so club is not dereferenced when it is null.
    for (const Stored::Player* member : membersOf(me.world, club)) {
        UnionMemberInfo& row = *reply.add_members();
        describeMember(row, *club, *member);
        row.set_trend(0);
    }
    return reply;
}

ResCreateUnion create(Village& me, const ReqCreateUnion& request) {
    // Unlike a player's name, a union's name is stored as cleaned, and the tests below are made on
    // that form.
    const std::string name = cleaned(request.name(), kLongestName);
    require(showsSomething(name), Result::BadRequest, "a union needs a name");
    require(!unionOf(me), Result::NotAllowed, "you are in a union already");
    // Names are compared without regard to case, so "Wolves" and "wolves" cannot both exist.
    for (const Stored::Union* other : me.world.unions.all())
        require(!boost::iequals(other->name(), name), Result::UnionNameTaken, "the name is taken");
    // Payment follows every check of the request and precedes the founding, so a refusal on either
    // account leaves no union behind.
    me.pay(kGold, kUnionGold);

    // A flag out of range is moved to the nearest valid one instead of refused: 12 becomes 9 and
    // -3 becomes 0.
    Stored::Union& club = foundUnion(me.world, name, cleaned(request.desc(), kLongestDescription),
                                     std::clamp(request.flag(), 0, kLastFlag));
    club.set_needs_approval(request.type() != 0);
    // A negative limit is raised to 0.
    club.set_min_trophies(std::max(0, request.min_trophy()));
    admit(me.world, club, me.player);

    ResCreateUnion reply;
    reply.set_id(club.id());
    return reply;
}

ResSearchUnion search(Village& me, const ReqSearchUnion& request) {
    ResSearchUnion reply;
    for (const UnionInfo& info : rankedUnions(me.world)) {
        // Matches the search word anywhere in the name, without regard to case; an empty word
        // matches every name. The results keep the order of the ranking, so the limit of 50 cuts
        // off the lowest ranked.
        if (reply.unions_size() < kMostSearchResults && boost::icontains(info.name(), request.kw()))
            *reply.add_unions() = info;
    }
    return reply;
}

Result join(Village& me, const ReqJoinUnion& request) {
    Stored::Union& club = found(me.world.unions.find(request.id()), "no such union");
    require(!unionOf(me), Result::NotAllowed, "you are in a union already");
    // The trophy limit holds for applications too, as it is tested before the two ways of joining
    // part.
    require(me.player.trophies() >= club.min_trophies(), Result::TooFewTrophies, "too few trophies");
    if (club.needs_approval()) {
        apply(me.world, club, me.player);
        // The application is recorded although the result is not Ok. It is returned rather than
        // thrown, and the Router passes it on as a reply without a body.
        return Result::AwaitingApproval;
    }
    admit(me.world, club, me.player);
    // A new member has seen nothing of a war that the union may be in, so the news goes to this
    // player alone.
    announceWar(me.world, me.uid(), club);
    return Result::Ok;
}

void answer(Village& me, const ReqApproveJoinRequest& request) {
    Stored::Union& club = ledUnion(me, request.union_id());
    Stored::Player& applicant = found(me.world.players.find(request.user_id()), "no such player");
    // The leader can only answer a player whose stored application names this union, which keeps
    // players from being drafted unasked.
    require(applicant.applied_union_id() == club.id(), Result::NotAllowed, "the player has not asked to join");
    // A status of 0 approves; any other value turns the applicant down.
    answerApplication(me.world, club, applicant, request.status() == kApprove);
}

void quit(Village& me, const ReqQuitUnion& request) {
    dismiss(me.world, ownUnion(me, request.id()), me.player);
}

void removeMember(Village& me, const ReqChangeUnionMember& request) {
    Stored::Union& club = ledUnion(me, request.union_id());
    Stored::Player& member = found(me.world.players.find(request.user_id()), "no such player");
    require(request.change_type() == kRemoveMember, Result::BadRequest, "no such change");
    // Leaders cannot remove themselves this way; leaving goes through quit.
    require(member.union_id() == club.id() && &member != &me.player, Result::NotAllowed, "not another member");
    // The announcement and the mail go out before the dismissal, while the player is still a
    // member of this union.
    announce(me.world, member.uid(), club, Membership::Removed);
    sendMail(me.world, member, "mail.removed", club.name());
    dismiss(me.world, club, member);
}

void setInfo(Village& me, const ReqSetUnionInfo& request) {
    Stored::Union& club = ledUnion(me, request.id());
    // Only the description and the need for approval change here; the name, flag and trophy limit
    // stay as they were at the founding.
    club.set_description(cleaned(request.desc(), kLongestDescription));
    club.set_needs_approval(request.type() != 0);
}

ResStartUnionWar declareWar(Village& me, const ReqStartUnionWar& request) {
    // Refusals are returned as a status and a translated text inside the reply, not thrown, so for
    // the Router each of these outcomes is a success with a body.
    const auto say = [&](Result status, std::string_view textId, std::string_view argument = {}) {
        ResStartUnionWar reply;
        reply.set_status(static_cast<int>(status));
        reply.set_message(translate(me.player, textId, argument));
        return reply;
    };
    Stored::Union* ours = unionOf(me);
    Stored::Union* theirs = me.world.unions.find(request.enemy_union_id());
    // The test for null comes first, as the others read the union.
    if (!ours || ours->id() != request.my_union_id() || ours->leader() != me.uid())
        return say(Result::NotAllowed, "war.leaderOnly");
    if (!theirs || theirs == ours)
        return say(Result::Unknown, "war.noEnemy");
    // A union can be in one war at a time, so both sides must be free; the text names the side
    // that is not.
    for (const Stored::Union* side : {ours, theirs}) {
        if (isAtWar(me.world, *side))
            return say(Result::Busy, "war.busy", side->name());
    }
    startWar(me.world, *ours, *theirs);
    return say(Result::Ok, "war.begun", theirs->name());
}

// Needs an entry for every result that obstacleToAttacking can give, because targets looks texts
// up with at, which throws for a missing key.
const std::map<Result, std::string_view> kTargetTexts{
    {Result::Ok, "war.ready"},
    {Result::TargetOnline, "war.online"},
    {Result::TargetShielded, "war.shielded"},
    {Result::UnderAttack, "war.underAttack"},
};

/// Who is online, shielded or under attack is told only of the enemies in a war.
ResUnionMemberStatus targets(Village& me, const ReqUnionMemberStatus& request) {
    // For any union but the enemy in a current war this is null, which gives no members and so an
    // empty reply. The loop can therefore read club and its war without a test.
    const Stored::Union* club = enemyUnion(me, request.union_id());
    ResUnionMemberStatus reply;
    for (const Stored::Player* member : membersOf(me.world, club)) {
        const Result obstacle = obstacleToAttacking(me.world, *member);
        // These are the stars that the enemy's war record holds as lost by this member, shown
        // beside the obstacle to attacking.
        const int stars = valueAt(club->war().stars_lost(), member->uid());
        UnionMemberStatus& row = *reply.add_status();
        describeMember(row, *club, *member);
        row.set_status(static_cast<int>(obstacle));
        row.set_desc(translate(me.player, kTargetTexts.at(obstacle)));
        row.set_extra_desc(translate(me.player, "war.stars", std::to_string(stars)));
    }
    return reply;
}

/// The client reads the war only from a push.
void warInfo(Village& me, const ReqUnionWarInfo&) {
    // A player without a union gets no push, only the bare success of the reply.
    if (const Stored::Union* club = unionOf(me))
        announceWar(me.world, me.uid(), *club);
}

}  // namespace

void routeUnionRequests(Router& router) {
    router.on(FrameType::UnionInfo, unionInfo);
    router.on(FrameType::UnionMembers, members);
    router.on(FrameType::CreateUnion, create);
    router.on(FrameType::SearchUnion, search);
    router.on(FrameType::JoinUnion, join);
    // Here and in ChangeUnionMember, user_id names the other player concerned, so the Router must
    // let it differ from the sender's; the handlers check through ledUnion that the sender leads
    // the union.
    router.on(FrameType::ApproveJoinRequest, answer, Router::Names::Anybody);
    router.on(FrameType::QuitUnion, quit);
    router.on(FrameType::ChangeUnionMember, removeMember, Router::Names::Anybody);
    router.on(FrameType::SetUnionInfo, setInfo);
    router.on(FrameType::StartUnionWar, declareWar);
    router.on(FrameType::UnionMemberStatus, targets);
    router.on(FrameType::UnionWarInfo, warInfo);
}

}  // namespace kro::Server
