/*
 * Bookkeeping for the tables, kept in a map by join code. open makes a table and seats its host
 * through join. join seats a newcomer in the first free person's seat, or gives a seat back to
 * whoever holds its token. start closes the table to newcomers. Join codes and seat tokens both
 * come from the draw function given at construction, and seat index 0 goes unused.
 */
#include "net/lobby.h"

#include <utility>

#include "net/join_code.h"

namespace varnel::net {
namespace {

constexpr std::string_view kTokenLetters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

Lobby::Taken notTaken(std::string why) {
    Lobby::Taken taken;
    taken.refusal = std::move(why);
    return taken;
}

}  // namespace

Lobby::Lobby(int mostTables, std::function<int(int)> draw, std::string firstLetters)
    : mostTables_(mostTables), draw_(std::move(draw)), firstLetters_(std::move(firstLetters)) {}

std::string Lobby::token() { return drawnLetters(kTokenLetters, kTokenLength, draw_); }

Lobby::Taken Lobby::open(const CreateTable& table, const std::string& host) {
    if (tables() >= mostTables_) return notTaken("This server holds as many tables as it may");
    if (table.seats.size() != 4) return notTaken("A table has four seats");
    std::string code;
    do {
        code = newJoinCode(draw_, firstLetters_);
    } while (tables_.count(code) != 0);
    LobbyTable& made = tables_[code];
    made.name = table.name;
    for (int p = 1; p <= 4; ++p)
        made.seats[static_cast<std::size_t>(p)].kind = table.seats[static_cast<std::size_t>(p - 1)];
    // A table with no person's seat fails in join and is erased, so it never stays open without
    // its host.
    Taken taken = join(code, "", host);
    if (!taken.ok()) tables_.erase(code);
    return taken;
}

Lobby::Taken Lobby::join(std::string_view typedCode, std::string_view token,
                         const std::string& person) {
    const std::optional<std::string> code = typedJoinCode(typedCode);
    // A typed code that does not read as a join code is refused like an unknown one.
    const auto found = code ? tables_.find(*code) : tables_.end();
    if (found == tables_.end()) return notTaken("No table has this join code");
    LobbyTable& table = found->second;
    // The token is checked before the started test, so a token gives its seat back even during the
    // game.
    if (!token.empty()) {
        for (int p = 1; p <= 4; ++p) {
            Seat& seat = table.seats[static_cast<std::size_t>(p)];
            if (seat.taken && seat.token == token) {
                seat.connected = true;
                // The stored name becomes the new connection's person.
                seat.person = person;
                return {*code, p, seat.token, {}};
            }
        }
        return notTaken("This seat token is not one of the table's");
    }
    if (table.started) return notTaken("The game at this table has started");
    for (int p = 1; p <= 4; ++p) {
        Seat& seat = table.seats[static_cast<std::size_t>(p)];
        if (seat.kind == SeatKind::Person && !seat.taken) {
            seat.taken = seat.connected = true;
            seat.person = person;
            // A fresh token is drawn when the seat is first taken and is never changed after that.
            seat.token = this->token();
            return {*code, p, seat.token, {}};
        }
    }
    return notTaken("The table is full");
}

void Lobby::leave(const std::string& code, int seat) {
    const auto found = tables_.find(code);
    if (found == tables_.end() || seat < 1 || seat > 4) return;
    // Only the connection is cleared: taken and token stay, so join with the token gives the seat
    // back.
    found->second.seats[static_cast<std::size_t>(seat)].connected = false;
}

void Lobby::close(const std::string& code) { tables_.erase(code); }

void Lobby::start(const std::string& code) {
    const auto found = tables_.find(code);
    if (found == tables_.end()) return;
    found->second.started = true;
    for (Seat& seat : found->second.seats) {
        // From here on join without a token finds no free person's seat.
        if (seat.kind == SeatKind::Person && !seat.taken) seat.kind = SeatKind::Standard;
    }
}

const LobbyTable* Lobby::find(const std::string& code) const {
    // The pointer stays valid until the table is closed, since a std::map keeps its elements in
    // place.
    const auto found = tables_.find(code);
    return found == tables_.end() ? nullptr : &found->second;
}

}  // namespace varnel::net
