#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/base/table_state.h"
#include "net/client_message.h"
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
    bool hosting() const { return !seats.empty(); }
};

// A person's seat at a table over the network, without a window or a connection: it reads
// what the server sends, keeps the table as the seat last saw it, and turns each click into
// the message that asks the server for that move. The server decides; nothing here changes
// the table by itself.
class TableClient {
public:
    explicit TableClient(ClientPlan plan) : plan_(std::move(plan)) {}

    // The first message on each connection; on a connection made again, the seat is then
    // taken back by its token.
    std::string hello() const;
    // Reads one message of the server; what to send in answer (none for most).
    std::vector<std::string> receive(std::string_view text);

    // The clicks of the window, each the message to send, or "" when the table does not ask
    // for it now (a click out of turn says nothing to the server).
    std::string playSlot(int slot);  // a hand slot of place 4: the seat's own cards
    void chooseBid(int option) { bidChoice_ = option; }  // 2..5 or kPassOption
    void chooseTrump(int suit) { trumpChoice_ = suit; }
    std::string okClicked(int which);  // the bid dialog's, the trump dialog's Ok, or "Deal"
    std::string startClicked();

    // The table to draw: the seat's view turned to place 4, the seats named, the panels that
    // ask this seat, the person's choices; before the game starts, the seats as they fill.
    TableState shown(const std::string& cardsDir) const;
    // Whether the card in hand slot `slot` (place 4) may be played now.
    bool mayPlay(int slot) const;
    int placeToAct() const;
    bool personToPlay() const { return asked_.play; }
    bool announcing() const { return announcing_; }
    // This seat's move for the turn now is sent and not yet taken or refused.
    bool answered() const { return view_ && movedIn_ == turn(); }
    // The announcements since the last call, in order.
    std::vector<std::string> takeAnnouncements() { return std::exchange(announced_, {}); }

    const ClientPlan& plan() const { return plan_; }
    int seat() const { return seat_; }
    const std::string& code() const { return code_; }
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
    bool rejoining_ = false;  // the seat's token is sent on a connection made again
    int host_ = 0;
    bool started_ = false;
    SeatNames names_;
    int peopleWanted_ = 0;
    int peopleSeated_ = 0;
    std::optional<TableState> view_;  // the seat's view as the server last sent it
    Asked asked_;
    bool resultUp_ = false;
    int toAct_ = 0;
    int scored_ = 0;
    // The turn this seat last sent a move for: it is not answered twice, however many times
    // the table is sent before the move reaches it.
    std::string movedIn_;
    bool announcing_ = false;
    int bidChoice_ = 0;
    int trumpChoice_ = 0;
    std::vector<std::string> announced_;
    std::string lastError_;
    bool closed_ = false;
    std::string closedWhy_;
};

}  // namespace varnel::net
