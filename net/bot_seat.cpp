/*
 * Answers each server message for a seat played by a program, returning the JSON texts to send
 * back. receive() parses the text and passes it to react(), which moves the seat from welcome
 * through create or join, seating and the host's start; onTable() handles each table, sending the
 * host's deal and the move for the turn. The seat, token, host flag, last answered turn and last
 * deal are kept between messages, so a new connection can take the seat back and a turn is not
 * answered twice unless the server refused the move. A message the bot cannot read finishes it
 * with code 1 instead of throwing.
 */
#include "net/bot_seat.h"

#include <exception>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <utility>

#include "game/expert/expert_choice.h"
#include "game/json/table_json.h"
#include "net/client_message.h"
#include "net/seat_choice.h"

namespace varnel::net {
namespace {

using nlohmann::json;

// The message a client sends for a move.
std::string moveText(const ClientMessage& move) {
    // Only the three moves a turn asks for are written; any other alternative gives an empty
    // string.
    if (const auto* bid = std::get_if<MakeBid>(&move))
        return json{{"type", "bid"}, {"bid", bid->bid}}.dump();
    if (const auto* trump = std::get_if<NameTrump>(&move)) {
        return json{{"type", "trump"}, {"suit", trump->suit}}.dump();
    }
    if (const auto* card = std::get_if<PlayCard>(&move)) {
        return json{{"type", "play"}, {"card", card->card}}.dump();
    }
    return {};
}

}  // namespace

BotSeat::BotSeat(BotOptions options) : options_(std::move(options)) {}

BotSeat::~BotSeat() = default;

std::string BotSeat::hello() const {
    return json{{"type", "hello"}, {"protocol", kProtocolVersion}, {"name", options_.name}}.dump();
}

std::string BotSeat::reconnected() {
    // The move of the lost connection may never have reached the table: the turn is
    // answered again when the table is sent.
    lastMove_.clear();
    return hello();
}

void BotSeat::finish(int code, std::string why) {
    // Only the first finish counts: a later refusal or close cannot overwrite an exit code and
    // reason already set, such as 0 after the last hand.
    if (done_) return;
    done_ = true;
    exitCode_ = code;
    why_ = std::move(why);
}

std::vector<std::string> BotSeat::receive(std::string_view text) {
    std::vector<std::string> out;
    if (done_) return out;
    // Parsing without exceptions turns malformed text into a discarded value, which is not an
    // object and so fails the type check below.
    const json message = json::parse(text, nullptr, false);
    // A message of another shape than this program's ends the bot, not the process.
    try {
        if (!message.is_object() || !message.contains("type") || !message["type"].is_string())
            throw std::runtime_error("a message without a type");
        react(message, out);
    } catch (const std::exception&) {
        out.clear();
        finish(1, "The server sent a message this program cannot read");
    }
    return out;
}

void BotSeat::react(const json& message, std::vector<std::string>& out) {
    const std::string type = message["type"];
    if (type == "welcome") {
        if (seat_ != 0) {
            // A connection made again: the seat's token takes the seat back.
            out.push_back(json{{"type", "join"}, {"code", code_}, {"token", token_}}.dump());
        } else if (options_.newTable) {
            json seats = json::array();
            // Seats 1 to options_.people are for people and the rest for computers: with people 2
            // and standard computers the seats are person, person, standard, standard.
            for (int p = 1; p <= 4; ++p)
                seats.push_back(p <= options_.people       ? "person"
                                : options_.expertComputers ? "expert"
                                                           : "standard");
            out.push_back(
                json{{"type", "create"}, {"name", options_.name + "'s table"}, {"seats", seats}}
                    .dump());
        } else {
            out.push_back(json{{"type", "join"}, {"code", options_.code}, {"token", ""}}.dump());
        }
    } else if (type == "seated") {
        code_ = message.value("code", "");
        seat_ = message.value("seat", 0);
        token_ = message.value("token", "");
        host_ = message.value("host", false);
    } else if (type == "lobby") {
        // Only the host starts, and only once: started_ is never reset, and a lobby that already
        // reports started is left alone.
        if (!host_ || started_ || message.value("started", false)) return;
        int people = 0;
        for (const json& seat : message.value("seats", json::array())) {
            if (seat.value("kind", "") == "person" && seat.value("connected", false)) ++people;
        }
        if (people >= options_.people) {
            started_ = true;
            out.push_back(json{{"type", "start"}}.dump());
        }
    } else if (type == "table") {
        // A table message of another shape than this program's ends the bot, not the process.
        try {
            onTable(message, out);
        } catch (const std::exception&) {
            out.clear();
            finish(1, "The server sent a table this program cannot read");
        }
    } else if (type == "error") {
        lastError_ = message.value("text", "");
        // A refusal before the bot has a seat leaves it nothing to play, so it finishes; once
        // seated it keeps going.
        if (seat_ == 0) finish(1, lastError_);
        // The table that follows the refusal is answered afresh, even for the same turn.
        lastMove_.clear();
        dealtAfter_ = -1;
    } else if (type == "closed") {
        finish(1, message.value("text", "The server closed the connection"));
    }
}

void BotSeat::onTable(const json& message, std::vector<std::string>& out) {
    const auto panelsAt = message.find("panels");
    const auto stateAt = message.find("state");
    if (panelsAt == message.end() || !panelsAt->is_object() || stateAt == message.end() ||
        !stateAt->is_object())
        throw std::runtime_error("a table without its panels or its state");
    const json& panels = *panelsAt;
    const bool result = panels.value("result", false);
    hands_ = message.value("scored", 0);
    // With hands 10, the result shown after the tenth scored hand finishes the bot with code 0,
    // and nothing more is sent.
    if (result && hands_ >= options_.hands) {
        finish(0, "");
        return;
    }
    // The host deals each hand once, when its result is up.
    if (result && host_ && dealtAfter_ != hands_) {
        // dealtAfter_ holds the scored count of the last deal, so tables repeating that count's
        // result send no second deal.
        dealtAfter_ = hands_;
        out.push_back(json{{"type", "deal"}}.dump());
    }
    const Asked asked{panels.value("bid", false), panels.value("trump", false),
                      panels.value("play", false)};
    if (!asked.bid && !asked.trump && !asked.play) return;
    const TableState view = stateFromJson(*stateAt);
    // The turn key is compared with the last one answered, so the same table sent again does not
    // repeat the move.
    const std::string turn = turnKey(view, asked, hands_);
    if (turn == lastMove_) return;
    std::optional<ClientMessage> move;
    if (asked.play && options_.expert) {
        // The sampling source is made on first use and kept, seeded with the seat number plus one,
        // so each seat draws from its own seed.
        if (!sampling_)
            sampling_ = std::make_unique<SeededRandom>(static_cast<std::uint64_t>(seat_) + 1);
        const expert::ExpertAdvice advice = expert::adviseCard(view, seat_, *sampling_);
        if (!advice.empty()) move = PlayCard{advice.best().card};
    }
    if (!move) move = rulesChoice(view, seat_, asked);
    if (!move) return;
    lastMove_ = turn;
    out.push_back(moveText(*move));
}

}  // namespace varnel::net
