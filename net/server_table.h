#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/flow/table.h"
#include "net/client_message.h"
#include "net/lobby.h"
#include "net/seat_choice.h"
#include "net/table_host.h"

namespace varnel::net {

// A message for one seat, as the server sends it: a JSON text.
struct SeatMessage {
    int seat = 0;
    std::string text;
};

// One table of the server: the game's table on a host of its own, people in the seats the
// lobby gave them and computer players in the others. The server is the only authority: a
// person's message changes the table only when it is that seat's turn to do just that, and
// every seat is sent the table as it may see it after each change.
class ServerTable {
public:
    // `away` takes the computer players' long computations (none: they run in the call).
    ServerTable(const LobbyTable& plan, std::uint64_t seed, double startTime,
                TableHost::Away away = {});

    // A person's message for `seat`: "" when the table took it, else why it was refused (the
    // table is then as it was). A move made while an announcement is up is kept and made
    // when the announcement's pause ends, as a click during a message box would not be lost
    // once it is closed: the seat is sent an error then if the table no longer takes it.
    std::string receive(int seat, const ClientMessage& message);

    // Moves the table's clock on to `time` (seconds of the game's own time).
    void advanceTo(double time);
    // When the table next has something to do by itself; none while it waits for a person.
    std::optional<double> nextEvent() const { return host_.nextEvent(); }

    // What each person's seat is to be sent since the last call, in order: the announcements,
    // and the table as the seat sees it when it has changed for that seat.
    std::vector<SeatMessage> takeOutbox();
    // Sends the seat its table again with the next outbox, changed or not (a person back at
    // the table on a new connection).
    void resend(int seat);

    // What the person's seat is asked for now.
    Asked asked(int seat) const;

    // Who is at the table: the host's seat and, by seat 1..4, whether its person is connected.
    // Both decide who may deal.
    void setPeople(int hostSeat, const std::array<bool, 5>& present);
    // Whether `seat` may deal the next hand now: the seat whose turn it is to deal, or the
    // host; anyone at the table when neither of them is there (or the next dealer is a
    // computer player and the host is away).
    bool mayDeal(int seat) const;
    // A computer player keeps the seat until the hand in play ends, its person back after the
    // seat's wait ran out: the seat's window is shown no panel until then.
    void setStandIn(int seat, bool standIn);
    // Whether the result panel is up: the hand is scored and waits for "Deal".
    bool handScored() const { return table_.state().shown.resultPanel; }
    // How many hands the table has scored.
    int handsScored() const { return counter_.scored; }

    const TableState& state() const { return table_.state(); }
    const Table& table() const { return table_; }
    Table& table() { return table_; }

private:
    // Checks the message and, when `act`, makes the move; "" or the refusal.
    std::string take(int seat, const ClientMessage& message, bool act);
    std::string play(int seat, const std::string& card, bool act);
    // Makes the moves kept during an announcement, once the table takes moves again.
    void makeHeldMoves();

    class HandCounter final : public FlowObserver {
    public:
        void onScore(const TableState& /*state*/) override { ++scored; }
        int scored = 0;
    };

    TableHost host_;
    Table table_;
    HandCounter counter_;
    std::string lastSent_[5];
    std::optional<ClientMessage> held_[5];  // by seat: a move made while an announcement is up
    std::vector<SeatMessage> refusals_;     // the held moves the table no longer took
    int hostSeat_ = 0;
    std::array<bool, 5> present_{};  // by seat: its person connected
    std::array<bool, 5> standIn_{};  // by seat: a computer keeps it until the hand ends
};

}  // namespace varnel::net
