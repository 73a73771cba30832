/*
 * Holds the fixed texts the program shows in its rules window: the rules of the game, an overview
 * of a hand as the program plays it, and an about text. Each is a raw string literal that
 * RulesWindow::fillTexts reads with QString::fromUtf8 and puts in a box with setPlainText. Each
 * newline is therefore a line break, a blank line separates paragraphs, and any markup would be
 * shown as it stands.
 */
#pragma once

// The texts of the rules window: the rules of the game, and an overview of a hand as the
// program plays it.
namespace varnel::texts {

// Each heading stands alone on its line, with its paragraphs below it and a blank line before the
// next heading. The text starts right after the opening delimiter, because a newline there would
// put an empty line at the top of the box. The Keys section only describes the keyboard commands
// in words; nothing here binds a key.
inline constexpr const char* kRules = R"(Dealing
Each player is dealt six cards, two at a time. The deal passes clockwise, one player to the left each hand.

Bidding
There is one round of bidding, starting with the player to the left of the dealer. Each player may bid two, three, four or five, higher than the bid before, or pass. When the first three players pass, the dealer must take the bid at two: this is the force bid.
A bid is the number of items the bidder's team promises to take. There are five items in every hand:
High - the highest trump played.
Low - the lowest trump played; it goes to the team that wins it in its tricks.
Jack - the jack of trumps.
Off-Jack - the jack of the other suit of the same colour as trumps, which counts as a trump, below the jack of trumps and above the ten.
Game - the most game points in the tricks won: each ace counts 4, king 3, queen 2, jack 1 and ten 10. When both teams have the same game points, nobody takes Game.

Draw
The winner of the bid names trump. Every player then throws away all cards that are not trumps (the off-jack is kept), and the hands are filled back to six cards from the rest of the deck.

Play
The player to the left of the dealer leads the first trick. A player who can follow the suit led must follow suit or play a trump; a trump may be played at any time. A trick goes to the highest trump in it, or, when it holds no trump, to the highest card of the suit led. The winner of a trick leads the next. Six tricks are played.

Scoring
Each item is worth one point. A bidding team that makes its bid scores all the points it makes; a team that falls short is set back by the amount of its bid. The other team always scores the points it makes. Scores may go below zero.

Winning the Game
The first team to reach 11 points wins the game. When both teams reach 11 in the same hand, the team with more points wins; with equal scores a playoff follows: the next game decides.

Keys
The whole game can be played from the keyboard. Enter presses Start Game, Ok and Deal. In the bid panel, 2, 3, 4, 5 and P choose a bid or Pass, the arrow keys move the choice, and H chooses the bid the computer players' rules value your hand at and says why. In the trump panel, H, D, C and S choose Hearts, Diamonds, Clubs or Spades, and the arrow keys move the choice. When it is your turn, 1 to 6 play your first to sixth card, counted from the left, and H shows a hint: the card the computer players' rules would play in your seat, and why. Hold L (or press on the message line) to see the last trick. Ctrl and + or - make the table larger or smaller. When asked whether to close, Enter and Escape answer No.)";

// The heading must stay the first line: fillTexts centres only the document's first block and
// leaves the rest aligned left. A leading newline would make that first block empty, so the
// heading would be left-aligned.
inline constexpr const char* kOverview = R"(GAME OVERVIEW

Press Start Game and the cards are dealt automatically; the first dealer is picked at random. Bidding starts with the player to the left of the dealer and goes once around the table: you are player 4, at the bottom, and bid in a small panel where the bid your hand is worth is already selected. When you win the bid you pick trump; otherwise the computer player who won it names it. The cards that are not trump are then discarded automatically, leaving only trump, and every hand is filled back to six. Play a card by clicking on it (or press 1 to 6); a card you may not play stays in your hand. After the sixth trick a tally of the hand is shown, and Deal passes the deal on to the next hand.)";

// The title comes first, and blank lines separate the lines that follow it.
inline constexpr const char* kAbout = R"(5 POINT VARNEL

A card game for one player and three computer players.

Written by the Varnel developers.
Version 1.0)";

}  // namespace varnel::texts
