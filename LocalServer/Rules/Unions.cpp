/*
 * Runs the unions: founding, applications, membership, leadership and wars. Membership is kept
 * twice, as the union's list of members and as the player's union id, and admit and dismiss change
 * both together. An application is likewise the applicant's own fields plus a mail in the leader's
 * inbox. A war is copied into both unions and counts as running until its end time, so nothing has
 * to clear it. Changes to membership are not announced by admit or dismiss themselves, which
 * leaves that to their callers.
 */
#include "LocalServer/Rules/Unions.h"

#include "Engine/Base/Text.h"
#include "LocalServer/Rules/Mail.h"
#include "LocalServer/Rules/Snapshots.h"

namespace kro::Server {

namespace {

// Counted from the moment of the declaration, not from the start time that is set back.
constexpr Time kWarLength = kHour;
constexpr Time kBotThinkingTime = kMinute;
// A client believes in a war only when its own clock has passed the start.
constexpr Time kWarHeadStart = kMinute;

// Finds the mail through the applied union's id, so it must run before that id is changed. If the
// union is gone, only the applicant's fields are cleared.
void withdrawApplication(World& world, Stored::Player& applicant) {
    if (const Stored::Union* club = world.unions.find(applicant.applied_union_id())) {
        eraseFrom(*world.players.at(club->leader()).mutable_inbox(), [&](const Stored::Mail& mail) {
            return mail.kind() == Stored::Mail::JOIN_REQUEST && mail.ticket() == applicant.uid();
        });
    }
    applicant.clear_applied_union_id();
    applicant.clear_applied_time();
}

void mailApplication(World& world, const Stored::Union& club, const Stored::Player& applicant) {
    Stored::Mail& mail = sendMail(world, world.players.at(club.leader()), "mail.joinRequest", applicant.name());
    // withdrawApplication finds the mail again by this kind and ticket.
    mail.set_kind(Stored::Mail::JOIN_REQUEST);
    mail.set_ticket(applicant.uid());
}

/// The longest-serving member leads from now on, and inherits the applications.
void handLeadOn(World& world, Stored::Union& club) {
    // admit adds members at the end, so the first has served longest. The list must not be empty,
    // and the old leader must be off it already.
    club.set_leader(club.members(0));
    sendMail(world, world.players.at(club.leader()), "mail.leader", club.name());
    // The applicants' own fields tell who is waiting, so the new leader gets a fresh mail for each
    // of them.
    for (const Stored::Player* applicant : world.players.all()) {
        if (applicant->applied_union_id() == club.id())
            mailApplication(world, club, *applicant);
    }
}

void dissolve(World& world, const Stored::Union& club) {
    // Ends the war in both copies, or the other side would go on with a war whose enemy can no
    // longer be looked up. An end time equal to now already counts as over.
    if (isAtWar(world, club)) {
        for (const std::string& side : {club.war().attacker_id(), club.war().defender_id()})
            world.unions.at(side).mutable_war()->set_end_time(world.now);
    }
    // The id is copied because the original belongs to the union being erased. The reference to
    // the union must not be used after this.
    world.unions.erase(std::string(club.id()));
}

}  // namespace

// Also null when the stored id no longer leads to a union.
Stored::Union* unionOf(const Village& village) {
    return village.player.has_union_id() ? village.world.unions.find(village.player.union_id()) : nullptr;
}

int memberTypeOf(const Stored::Union& club, const std::string& uid) {
    return club.leader() == uid ? 1 : 0;
}

// The trophies are added up from the members on each call, so the total is never stale, but each
// member must be a known player.
UnionInfo infoOf(World& world, const Stored::Union& club) {
    int trophies = 0;
    for (const std::string& uid : club.members())
        trophies += world.players.at(uid).trophies();

    UnionInfo info;
    info.set_id(club.id());
    info.set_name(club.name());
    info.set_desc(club.description());
    info.set_flag(club.flag());
    info.set_type(club.needs_approval() ? 1 : 0);
    info.set_min_trophy(club.min_trophies());
    info.set_trophys(trophies);
    info.set_max_member(kMostMembers);
    info.set_level(1);
    info.set_member_cnt(club.members_size());
    return info;
}

std::vector<UnionInfo> rankedUnions(World& world) {
    std::vector<UnionInfo> ranked;
    for (const Stored::Union* club : world.unions.all())
        ranked.push_back(infoOf(world, *club));
    // Unions with equal trophies stay in the order in which the store lists them.
    std::ranges::stable_sort(ranked, std::greater{}, &UnionInfo::trophys);
    return ranked;
}

Stored::Union& foundUnion(World& world, const std::string& name, const std::string& description, int flag) {
    Stored::Settings& settings = world.settings();
    // The counter only goes up, so the id of a dissolved union is not given out again: after 4
    // comes "union-5".
    settings.set_last_union(settings.last_union() + 1);
    const std::string id = engine::concat("union-", settings.last_union());

    Stored::Union& club = world.unions.create(id);
    club.set_id(id);
    club.set_name(name);
    club.set_description(description);
    club.set_flag(flag);
    return club;
}

// Does not take the player out of an earlier union; that must have been done before.
void admit(World& world, Stored::Union& club, Stored::Player& player) {
    // Checked first, so a full union leaves the player and any pending application untouched.
    require(club.members_size() < kMostMembers, Result::NotAllowed, "the union is full");
    // The application may have been to another union, whose leader then loses the mail.
    withdrawApplication(world, player);
    if (club.members().empty())
        club.set_leader(player.uid());
    club.add_members(player.uid());
    player.set_union_id(club.id());
}

// Once the last member has gone, club refers to an erased union, so callers must not touch it
// without knowing that members remain.
void dismiss(World& world, Stored::Union& club, Stored::Player& player) {
    player.clear_union_id();
    // Only a leader gets requests, and handLeadOn mails them anew to the next one.
    eraseFrom(*player.mutable_inbox(), [](const auto& mail) { return mail.kind() == Stored::Mail::JOIN_REQUEST; });
    eraseFrom(*club.mutable_members(), [&](const std::string& uid) { return uid == player.uid(); });
    if (club.members().empty())
        dissolve(world, club);
    else if (club.leader() == player.uid())
        handLeadOn(world, club);
}

void apply(World& world, Stored::Union& club, Stored::Player& applicant) {
    // Must come before the new id is set, or it would search the wrong inbox and clear the new
    // application. Applying again to the same union leaves one mail and restarts the waiting time.
    withdrawApplication(world, applicant);
    applicant.set_applied_union_id(club.id());
    applicant.set_applied_time(world.now);
    mailApplication(world, club, applicant);
}

void answerApplication(World& world, Stored::Union& club, Stored::Player& applicant, bool approve) {
    // A full union turns an approval into a refusal, so the applicant gets an answer and admit's
    // own check does not fail.
    if (approve && club.members_size() < kMostMembers) {
        admit(world, club, applicant);
        announce(world, applicant.uid(), club, Membership::Admitted);
        announceWar(world, applicant.uid(), club);
    } else {
        withdrawApplication(world, applicant);
        sendMail(world, applicant, "mail.joinRefused", club.name());
    }
}

void letBotAnswerApplication(Village& applicant) {
    World& world = applicant.world;
    // An application made at 1000 is answered from 1060 on, at the first call after that.
    if (!applicant.player.has_applied_union_id() || world.now < applicant.player.applied_time() + kBotThinkingTime)
        return;
    // The union may have been dissolved while the application was waiting.
    Stored::Union* club = world.unions.find(applicant.player.applied_union_id());
    if (club && world.players.at(club->leader()).bot())
        answerApplication(world, *club, applicant.player, /*approve=*/true);
}

// Only sends the notice; the membership itself is changed elsewhere.
void announce(World& world, const std::string& uid, const Stored::Union& club, Membership change) {
    ResUnionMembershipChange notice;
    notice.set_union_id(club.id());
    notice.set_change_type(static_cast<int>(change));
    world.push(uid, FrameType::UnionMembershipChange, notice);
}

// A union that has never fought has an end time of 0 and so is at peace.
bool isAtWar(const World& world, const Stored::Union& club) {
    return club.war().end_time() > world.now;
}

bool areEnemies(const Village& one, const Village& other) {
    const Stored::Union* ours = unionOf(one);
    const Stored::Union* theirs = unionOf(other);
    // Each union has its own copy of the war, so the ids are compared to tell whether both are in
    // the same one.
    return ours && theirs && ours != theirs && isAtWar(one.world, *ours) && idOf(ours->war()) == idOf(theirs->war());
}

// Attacker and start time make up the id, as in "union-5@9940", so both copies give the same one.
std::string idOf(const Stored::War& war) {
    return engine::concat(war.attacker_id(), '@', war.start_time());
}

void startWar(World& world, Stored::Union& attacker, Stored::Union& defender) {
    Stored::War war;
    war.set_attacker_id(attacker.id());
    war.set_defender_id(defender.id());
    // With now at 10000, the war is stored as running from 9940 to 13600.
    war.set_start_time(world.now - kWarHeadStart);
    war.set_end_time(world.now + kWarLength);
    for (Stored::Union* side : {&attacker, &defender}) {
        *side->mutable_war() = war;
        // The side needs its copy before this, as announceWar reads the war from the union and
        // says nothing without one.
        for (const std::string& uid : side->members())
            announceWar(world, uid, *side);
    }
}

void announceWar(World& world, const std::string& uid, const Stored::Union& club) {
    if (!isAtWar(world, club))
        return;
    const Stored::War& war = club.war();
    // Both unions must still exist while the war runs, which is why dissolve ends it for both.
    const Stored::Union& attacker = world.unions.at(war.attacker_id());
    const Stored::Union& defender = world.unions.at(war.defender_id());

    ResUnionWarInfo notice;
    notice.set_war_id(idOf(war));
    notice.set_start_time(wireTime(war.start_time()));
    notice.set_end_time(wireTime(war.end_time()));
    notice.set_attack_union_id(attacker.id());
    notice.set_attack_union_name(attacker.name());
    notice.set_attack_union_flag(attacker.flag());
    notice.set_defend_union_id(defender.id());
    notice.set_defend_union_name(defender.name());
    notice.set_defend_union_flag(defender.flag());
    world.push(uid, FrameType::UnionWarNotify, notice);
}

}  // namespace kro::Server
