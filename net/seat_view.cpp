#include "net/seat_view.h"

namespace varnel::net {
namespace {

constexpr int kHandSlots = 6;
constexpr int kFirstTrickSlot = 4 * kHandSlots + 1;

bool ownSlot(int slot, int seat) {
    return slot > (seat - 1) * kHandSlots && slot <= seat * kHandSlots;
}

}  // namespace

TableState viewForSeat(const TableState& s, int seat) {
    TableState v;

    // The cards everybody has seen: the trick on the table, the tricks won, the trumps out.
    v.PlayPile = s.PlayPile;
    v.WinPlays = s.WinPlays;
    v.TrumpPlay = s.TrumpPlay;
    v.TrumpPlayed = s.TrumpPlayed;
    v.GamePts = s.GamePts;

    // The seat's own hand, and no other.
    v.List2[seat] = s.List2[seat];
    for (int slot = 1; slot <= 28; ++slot) {
        const PictureSlot& shown = s.Image1[slot];
        if (shown.visible && (slot >= kFirstTrickSlot || ownSlot(slot, seat))) {
            v.Image1[slot] = shown;
        } else {
            v.Image1[slot].visible = shown.visible;
            v.Image1[slot].picture = s.CardBack;
        }
    }

    // The round of bidding, trump and the results: public once made. The trump choice is
    // copied only once trump is named: a computer bidder's suit is set as it bids.
    v.Bids = s.Bids;
    v.Default = s.Default;
    v.LastBidder = s.LastBidder;
    v.BidWinner = s.BidWinner;
    if (!s.TrumpSuit.empty()) {
        v.TrumpSuit = s.TrumpSuit;
        v.TrumpLetter = s.TrumpLetter;
        v.OffJackSuit = s.OffJackSuit;
        v.TrumpIndex = s.TrumpIndex;
        v.OffJackIndex = s.OffJackIndex;
        v.Option1 = s.Option1;
    }
    v.GameWins = s.GameWins;
    v.GameDetail = s.GameDetail;
    v.WinnerView = s.WinnerView;
    v.GameDisplay = s.GameDisplay;
    v.Score = s.Score;
    v.ScoreTotal = s.ScoreTotal;
    v.GameWon = s.GameWon;

    // The table around the cards: captions, dealer, turns and the card back.
    v.Command1 = s.Command1;
    v.Deals = s.Deals;
    v.DealerPlayer = s.DealerPlayer;
    v.LedSuitIndex = s.LedSuitIndex;
    v.CurrentPlayer = s.CurrentPlayer;
    v.LeadPlayer = s.LeadPlayer;
    v.WinningHand = s.WinningHand;
    v.HandOver = s.HandOver;
    v.TrumpInTrick = s.TrumpInTrick;
    v.CardBack = s.CardBack;
    v.CardBackSelect = s.CardBackSelect;
    return v;
}

}  // namespace varnel::net
