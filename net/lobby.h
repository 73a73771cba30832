#pragma once

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "net/client_message.h"

namespace varnel::net {

// One seat of a table: who plays it, and for a person's seat whether someone sits in it, their
// name and the token that gives the seat back to them after a lost connection.
struct Seat {
    SeatKind kind = SeatKind::Standard;
    bool taken = false;
    bool connected = false;
    std::string person;
    std::string token;
};

struct LobbyTable {
    std::string name;
    std::array<Seat, 5> seats;  // 1..4
    bool started = false;       // the game is on: nobody new sits down
};

// The tables of a server by their join codes, and who sits where. Plain bookkeeping: the
// games themselves are played elsewhere.
class Lobby {
public:
    static constexpr int kTokenLength = 16;

    // `draw(n)` gives a whole number 0..n-1: the join codes and the seat tokens are made of
    // its numbers (the server's from the system's source of randomness). The codes start with
    // one of `firstLetters` when they are given, with any letter of the alphabet when not.
    Lobby(int mostTables, std::function<int(int)> draw, std::string firstLetters = {});

    // A seat taken: the table's code, the seat 1..4 and its token; or why not.
    struct Taken {
        std::string code;
        int seat = 0;
        std::string token;
        std::string refusal;
        bool ok() const { return seat != 0; }
    };

    // Opens a table of these seats with `host` in its first person's seat.
    Taken open(const CreateTable& table, const std::string& host);
    // Takes the next free person's seat of the table with the join code (as typed), or with a
    // token the seat it belongs to, whoever sits there now.
    Taken join(std::string_view typedCode, std::string_view token, const std::string& person);
    // The person of the seat has left or lost the connection: the seat stays theirs (their
    // token gives it back) until the table closes.
    void leave(const std::string& code, int seat);
    void close(const std::string& code);
    // The host starts the game: the person's seats still empty go to standard computer
    // players, and from now on only a seat token gives a seat.
    void start(const std::string& code);

    const LobbyTable* find(const std::string& code) const;
    int tables() const { return static_cast<int>(tables_.size()); }

private:
    std::string token();

    int mostTables_;
    std::function<int(int)> draw_;
    std::string firstLetters_;
    std::map<std::string, LobbyTable> tables_;
};

}  // namespace varnel::net
