#pragma once

#include <string>

#include "game/base/family.h"
#include "game/base/string_list.h"

namespace varnel {

// One of the 28 card pictures of the table: hand slot k of player p is 6(p - 1) + k,
// the trick card of player p is 24 + p. `picture` is the card code or card-back letter
// last loaded into the slot; "" is the built-in back the window starts with.
struct PictureSlot {
    bool visible = false;
    ShortText picture;
    friend bool operator==(const PictureSlot&, const PictureSlot&) = default;
};

// Which of the table's panels and texts are on show. The game's phases show and hide them;
// the window draws them. They are not part of the table state's JSON form.
struct Shown {
    bool startButton = true;        // "Start Game"
    bool bidPanel = false;          // the person's bid dialog
    bool trumpPanel = false;        // the trump dialog
    bool resultPanel = false;       // the result panel with the "Deal" button
    Family<bool, 1, 2> gameWins{};  // the game-point values of the last hand (GameWins)
    bool prompt = false;            // the prompt to the person (PlayerFourDisplay)
    bool showAllCardsMark = false;  // the check mark of "Show All Cards"
    bool gameDemoMark = false;      // the check mark of "Game Demo"
    friend bool operator==(const Shown&, const Shown&) = default;
};

// The card back of the card back panel's choice 1..6 ("Brown" .. "Red"), as the letter of its
// picture; '\0' for another number.
constexpr char cardBackLetter(int choice) {
    constexpr char kBacks[] = {'b', 'c', 'g', 'm', 'w', 'r'};
    return choice >= 1 && choice <= 6 ? kBacks[choice - 1] : '\0';
}

// The bid dialog's "Pass" as the person's bid choice (Option2); "Bid 2" to "Bid 5" are 2 to 5.
inline constexpr int kPassOption = 6;

// All state of a running game, under the names the game's rules use. Plain data: the
// operations that change it live in the files named after what they do.
struct TableState {
    TableState();

    // Single lists.
    StringList List1;      // the deck order: deck numbers as text, then the stock
    StringList AllCards;   // the card each hand slot holds, slot order: set at the draw, kept
                           // in step when all hands are turned face up in the middle of play
    StringList PlayPile;   // the current trick, in the order played
    StringList TempScore;  // scratch list of the trick resolution
    StringList TrumpPlay;  // 16 entries: entry r holds r once the trump of rank r is out
    StringList List3;      // the bid worksheet

    // Families of lists.
    Family<StringList, 1, 4> List2;           // the hands (score worksheets after the hand)
    Family<StringList, 1, 4> List4;           // per-player notes: kept count, trump count, "Out"
    Family<StringList, 1, 4> TempPlayerHand;  // ranks of the current player's hand by suit index
    Family<StringList, 1, 2> WinPlays;        // cards won by each team this hand
    Family<StringList, 1, 2> Score;           // one line per hand of the current game
    Family<StringList, 1, 2> ScoreTotal;      // the running totals
    Family<StringList, 1, 2> GameWon;         // games won since the program started

    // Families of texts.
    Family<std::string, 1, 4> Command1;  // player captions, "DEALER" for the dealer
    // The short texts the play writes at nearly every step are held in place (at most 15
    // characters each).
    Family<ShortText, 1, 4> Bids;          // the high bidder's bid; at most one is filled
    Family<ShortText, 1, 4> PlayNumber;    // rule code of each player's last card decision
    Family<ShortText, 1, 4> TrumpPlayed;   // highest trump, "J", "Off-J", lowest trump
    Family<ShortText, 1, 2> GameWins;      // game points won by each team this hand
    Family<std::string, 1, 2> GameDetail;  // "Bidder # n", "Trump = name"
    Family<std::string, 1, 2> WinnerView;  // the result lines of the hand

    // Single texts.
    ShortText LastWinHand;
    std::string GameDisplay;
    std::string PlayerFourDisplay;
    std::string Text2;
    std::string Default;
    std::string TrumpSuit;    // upper case: "H", "D", "C", "S"
    ShortText TrumpLetter;    // first letter of TrumpSuit, copied at each trick resolution
    std::string OffJackSuit;  // lower case
    ShortText CardBack = "b";
    std::string CardsDir;

    // Integers.
    int Deals = 0;  // the dealer's number, 0 standing for player 4
    int DealerPlayer = 0;
    int LastBidder = 0;
    int BidWinner = 0;
    int TrumpIndex = 0;
    int OffJackIndex = 0;
    int LedSuitIndex = 0;
    int CurrentPlayer = 0;
    int LeadPlayer = 0;
    int WinningHand = 0;  // the last trick's winner, 1..4; 0 before the first trick stands for
                          // player 1 (the first lead sets it only for leaders 2 to 4)
    int ClickedSlot = 0;
    int GamePts = 0;
    int DrawnCard = 0;

    // Flags.
    bool HandOver = false;
    bool TrumpInTrick = false;
    bool OkClicked = false;
    bool ExitRequested = false;
    bool StopPlay = false;
    bool UnloadPending = false;
    bool DemoMode = false;

    // Choices (0 = none selected) and the "Show All Cards" check box.
    int Option1 = 0;         // the trump suit index, 1..4
    int Option2 = 0;         // the person's bid choice, 2..5 or kPassOption
    int CardBackSelect = 1;  // the card back panel's choice, 1..6 ("Brown" at start)
    bool Check1 = false;     // all hands shown face up

    Family<PictureSlot, 1, 28> Image1;

    Shown shown;

    // The seats people play: player 4 alone at a table on one computer, any of them at a
    // table over the network; computer players play the others, and every seat in the demo.
    // Not part of the table state's JSON form.
    Family<bool, 1, 4> personSeat;

    friend bool operator==(const TableState&, const TableState&) = default;
};

// The dealer marked by the caption "DEALER", 0 when no caption reads so.
int dealerByCaption(const TableState& state);

// The trump letter in lower case as the trick resolution and scoring use it ('\0' if none).
char trumpLetterOf(const TableState& state);

}  // namespace varnel
