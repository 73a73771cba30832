#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "game/base/random_source.h"

namespace varnel::net {

struct BotOptions {
    bool newTable = false;  // open a table (and host it), or join one by `code`
    std::string code;
    int people = 4;  // a new table's seats for people, the first ones; computers after
    bool expertComputers = false;  // a new table's computer seats are the expert's, not the rules'
    int hands = 10;                // scored hands to play before leaving
    bool expert = false;           // play the cards as the expert does, not by the numbered rules
    std::string name = "Bot";
};

// A seat played by a program: what the bot says to the server for each message it is sent.
// No transport: the caller sends hello() first (reconnected() on a later connection), then
// what receive() gives for each message.
//
// It bids and names trump as the numbered rules do with its hand, and plays its cards by the
// rules' card choice (or the expert's) run on the table as its seat sees it: it never holds
// another seat's cards, so where the rules would read them they see none.
class BotSeat {
public:
    explicit BotSeat(BotOptions options);
    ~BotSeat();

    std::string hello() const;
    // The hello for a new connection after the last one was lost; once seated, the bot then
    // takes its seat back by its token.
    std::string reconnected();
    std::vector<std::string> receive(std::string_view text);

    // The bot is finished: `exitCode` 0 once its hands are scored, 1 when it was refused or
    // closed, with `why` saying so.
    bool done() const { return done_; }
    int exitCode() const { return exitCode_; }
    const std::string& why() const { return why_; }

    const std::string& code() const { return code_; }  // the table's join code, once seated
    int seat() const { return seat_; }
    const std::string& token() const { return token_; }
    int handsScored() const { return hands_; }
    // The last refusal the server sent (a move the bot made that the table did not take).
    const std::string& lastError() const { return lastError_; }

private:
    void finish(int code, std::string why);
    void react(const nlohmann::json& message, std::vector<std::string>& out);
    void onTable(const nlohmann::json& message, std::vector<std::string>& out);

    BotOptions options_;
    bool done_ = false;
    int exitCode_ = 0;
    std::string why_;
    std::string code_;
    std::string token_;
    int seat_ = 0;
    bool host_ = false;
    bool started_ = false;
    int hands_ = 0;
    int dealtAfter_ = -1;   // the hands scored when the host last dealt
    std::string lastMove_;  // what the bot last answered, and to which turn
    std::string lastError_;
    std::unique_ptr<SeededRandom> sampling_;
};

}  // namespace varnel::net
