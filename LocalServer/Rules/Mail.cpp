/*
 * Puts mail into a player's stored inbox and tells his client, by a push that carries only a flag,
 * what to fetch again. Sending makes room first, then appends the mail, gives it a ticket if it
 * has awards, and pushes last. A mail with awards can afterwards be made to wait for a gift code.
 */
#include "LocalServer/Rules/Mail.h"

#include "Protocols/kro.pb.h"

namespace kro::Server {

namespace {

constexpr int kInboxSize = 100;

/// The client finds a claimed mail by the first two characters of its ticket, so a ticket has just those.
std::string unusedTicket(Stored::Player& reader) {
    constexpr int kLetters = 26;
    for (;;) {
        // Counts from AA to ZZ and starts again: 27 gives BB, and after 675, which is ZZ, comes
        // AA. The inbox holds far fewer mails than the 676 tickets, so the loop finds a free one.
        const int number = reader.mails_received() % (kLetters * kLetters);
        reader.set_mails_received(number + 1);
        std::string ticket{static_cast<char>('A' + number / kLetters), static_cast<char>('A' + number % kLetters)};
        if (!findIn(reader.inbox(), [&](const Stored::Mail& mail) { return mail.ticket() == ticket; }))
            return ticket;
    }
}

/// The oldest mail without awards goes first.
void makeRoom(Stored::Player& reader) {
    auto& inbox = *reader.mutable_inbox();
    if (inbox.size() < kInboxSize)
        return;
    // New mails are appended, so the first match is the oldest. When every mail has awards, the
    // oldest is dropped together with its awards.
    const auto plain = std::find_if(inbox.begin(), inbox.end(), [](const auto& mail) { return mail.awards().empty(); });
    inbox.erase(plain == inbox.end() ? inbox.begin() : plain);
}

}  // namespace

void notify(World& world, const std::string& uid, Stale what) {
    ResUpdateNotify notice;
    notice.set_flags(static_cast<int>(what));
    world.push(uid, FrameType::UpdateNotify, notice);
}

Stored::Mail& sendMail(World& world, Stored::Player& reader, std::string_view textId, std::string_view argument,
                       const std::vector<Award>& awards) {
    makeRoom(reader);
    Stored::Mail& mail = *reader.add_inbox();
    mail.set_kind(awards.empty() ? Stored::Mail::PLAIN : Stored::Mail::AWARDS);
    mail.set_time(world.now);
    mail.set_text_id(std::string(textId));
    mail.set_argument(std::string(argument));
    if (!awards.empty())
        mail.set_ticket(unusedTicket(reader));
    for (const Award& award : awards) {
        Stored::Award& stored = *mail.add_awards();
        stored.set_kind(award.kind);
        stored.set_id(award.id);
        stored.set_amount(award.amount);
        stored.set_level(award.level);
    }
    notify(world, reader.uid(), Stale::Inbox);
    return mail;
}

void lockWithCode(Stored::Mail& mail, std::string_view code) {
    // The awards and the ticket stay as they were.
    mail.set_kind(Stored::Mail::GIFT_CODE);
    mail.set_gift_code(std::string(code));
}

}  // namespace kro::Server
