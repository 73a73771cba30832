#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/base/table_state.h"
#include "net/client_message.h"
#include "net/passes_heard.h"
#include "net/seat_choice.h"
#include "net/turned_view.h"

namespace varnel::net {

// What a person's window asks of the table it sits at.
struct ClientPlan {
    std::string name;  // the person's name, on their plate in every window
    // Hosting: the table's name and its seats 1..4 (the host takes the first person's seat).
    // Joining: the join code, and no seats.
    std::string tableName;
    std::vector<SeatKind> seats;
    std::string code;
    // Joining: the seat token this person was given at the table before (kept by an earlier
    // run of the program), to take the same seat back; "" for a new seat.
    std::string token;
    bool hosting() const { return !seats.empty(); }
};

// A person's seat at a table over the network, without a window or a connection: it reads
// what the server sends, keeps the table as the seat last saw it, and turns each click into
// the message that asks the server for that move. The server decides; nothing here changes
// the table by itself.
class TableClient {
public:
    explicit TableClient(ClientPlan plan) : plan_(std::move(plan)) {}

    // Joining: the seat token kept from an earlier run of the program, to take the seat back
    // (before the first connection).
    void useKeptToken(std::string token) { plan_.token = std::move(token); }

    // The first message on each connection; on a connection made again, the seat is then
    // taken back by its token.
    std::string hello() const;
    // Reads one message of the server; what to send in answer (none for most).
    std::vector<std::string> receive(std::string_view text);

    // The clicks of the window, each the message to send, or "" when the table does not ask
    // for it now (a click out of turn says nothing to the server).
    std::string playSlot(int slot);  // a hand slot of place 4: the seat's own cards
    // 2..5 or kPassOption; a bid not allowed now is not taken.
    void chooseBid(int option) {
        if (bidAllowed(option)) bidChoice_ = option;
    }
    void chooseTrump(int suit) { trumpChoice_ = suit; }
    std::string okClicked(int which);  // the bid dialog's, the trump dialog's Ok, or "Deal"
    std::string startClicked();
    // The host closes the table for everyone.
    std::string closeClicked() const;

    // The table to draw: the seat's view turned to place 4, the seats named, the panels that
    // ask this seat, the person's choices; before the game starts, the seats as they fill.
    TableState shown(const std::string& cardsDir) const;
    // Whether the card in hand slot `slot` (place 4) may be played now.
    bool mayPlay(int slot) const;
    int placeToAct() const;
    bool personToPlay() const { return asked_.play; }
    // Whether the bid dialog's option (2..5, or kPassOption) may be chosen: a bid above the
    // high bid, or a pass. Chosen otherwise, it is not taken.
    bool bidAllowed(int option) const;
    // Whether "Deal" is this seat's to press now: the result is up and the server lets this
    // seat deal (the seat whose turn it is to deal, or the host).
    bool mayDeal() const { return resultUp_ && mayDeal_ && !closed_; }
    // A computer keeps this seat until the hand in play ends: the person came back after the
    // seat's wait ran out.
    bool keptByComputer() const { return standIn_; }
    // How many people are connected at the table, this seat's included.
    int peopleSeated() const { return peopleSeated_; }
    bool announcing() const { return announcing_; }
    // This seat's move for the turn now is sent and not yet taken or refused.
    bool answered() const { return view_ && movedIn_ == turn(); }
    // The seats that passed in the bidding round on show (seat s at [s - 1]), as far as the
    // server's messages tell.
    const std::array<bool, 4>& passed() const { return passes_.passed(); }
    // The announcements since the last call, in order.
    std::vector<std::string> takeAnnouncements() { return std::exchange(announced_, {}); }

    const ClientPlan& plan() const { return plan_; }
    int seat() const { return seat_; }
    const std::string& code() const { return code_; }
    // The token that takes this seat back, once seated.
    const std::string& token() const { return token_; }
    // The seats' names as this window says them (seats 1..4).
    const SeatNames& names() const { return names_; }
    bool isHost() const { return host_ != 0 && host_ == seat_; }
    bool started() const { return started_; }
    // The refusal of the last move, until the next; and, once the seat is lost for good, why.
    const std::string& lastError() const { return lastError_; }
    bool closed() const { return closed_; }
    const std::string& closedWhy() const { return closedWhy_; }

private:
    void onLobby(const nlohmann::json& message);
    void onTable(const nlohmann::json& message);
    std::string lobbyLine() const;
    std::string turn() const;
    // `move` as the seat's answer to the turn now: none when the turn is answered already.
    std::string answer(std::string move);

    ClientPlan plan_;
    int seat_ = 0;
    std::string code_;
    std::string token_;
    bool rejoining_ = false;         // the seat's token is sent on a connection made again
    bool keptTokenRefused_ = false;  // the plan's token was not the table's: a new seat asked
    int host_ = 0;
    bool started_ = false;
    SeatNames names_;
    int peopleWanted_ = 0;
    int peopleSeated_ = 0;
    std::optional<TableState> view_;  // the seat's view as the server last sent it
    Asked asked_;
    bool resultUp_ = false;
    bool mayDeal_ = false;
    bool standIn_ = false;
    int toAct_ = 0;
    int scored_ = 0;
    // The turn this seat last sent a move for: it is not answered twice, however many times
    // the table is sent before the move reaches it.
    std::string movedIn_;
    bool announcing_ = false;
    int bidChoice_ = 0;
    int trumpChoice_ = 0;
    std::vector<std::string> announced_;
    PassesHeard passes_;
    std::string lastError_;
    bool closed_ = false;
    std::string closedWhy_;
};

}  // namespace varnel::net
