#pragma once

#include <QColor>
#include <QRect>

// Where everything sits on the table, in twips as the layout was drawn (15 twips make one
// pixel at 96 dpi; Qt's high-DPI scaling does the rest), and the table's colours and type.
namespace varnel::layout {

struct Twips {
    int left, top, width, height;
    constexpr QRect px() const { return QRect(left / 15, top / 15, width / 15, height / 15); }
};

// The client area below the menu bar: the table area ends at 11175 x 7500 twips.
inline constexpr Twips kClient{0, 0, 11175, 7500};

// On the window.
inline constexpr Twips kScoresHeading{480, 600, 735, 255};
inline constexpr Twips kTeamHeader[2] = {{480, 840, 255, 255}, {960, 840, 255, 255}};
inline constexpr Twips kScore[2] = {{360, 1080, 375, 2400}, {840, 1080, 375, 2400}};
inline constexpr Twips kScoreTotal[2] = {{360, 3480, 375, 255}, {840, 3480, 375, 255}};
inline constexpr Twips kGameWon[2] = {{360, 3840, 375, 255}, {840, 3840, 375, 255}};
inline constexpr Twips kGameCaption{240, 4080, 1095, 255};
inline constexpr Twips kGameWins[2] = {{360, 4320, 375, 375}, {840, 4320, 375, 375}};
inline constexpr Twips kGameDetail[2] = {{1320, 40, 2295, 735}, {8520, 40, 2655, 615}};
inline constexpr Twips kGameDisplay{3600, 0, 4935, 645};
inline constexpr Twips kCommand1[4] = {
    {1800, 1290, 855, 255}, {4800, 480, 855, 255}, {9600, 1320, 855, 255}, {4920, 5520, 855, 255}};
inline constexpr Twips kStartGame{4920, 2280, 1575, 375};
inline constexpr Twips kSuitPick{3840, 2880, 4095, 1935};
inline constexpr Twips kGameScore{4320, 3000, 3135, 1695};
inline constexpr Twips kAbout{3600, 0, 4455, 2655};
inline constexpr Twips kCardBackPanel{480, 0, 3240, 2055};
inline constexpr Twips kTableArea{1320, 360, 9855, 7140};

// Inside the table area.
inline constexpr int kHandSlotWidth = 1095;
inline constexpr int kHandSlotHeight = 1500;
// Hand slot k (1..6) of player p.
constexpr Twips handSlot(int player, int k) {
    const int step = k - 1;
    switch (player) {
        case 1: return {360, 1200 + 480 * step, kHandSlotWidth, kHandSlotHeight};
        case 2: return {2520 + 600 * step, 360, kHandSlotWidth, kHandSlotHeight};
        case 3: return {8160, 1200 + 480 * step, kHandSlotWidth, kHandSlotHeight};
        default: return {2520 + 600 * step, 5400, kHandSlotWidth, kHandSlotHeight};
    }
}
inline constexpr Twips kTrickSlot[4] = {{2040, 2400, 1100, 1500},
                                        {3960, 1920, 1095, 1500},
                                        {6000, 2400, 1100, 1500},
                                        {3960, 3480, 1095, 1500}};
inline constexpr Twips kTeamLabel[4] = {  // left Team 1, top Team 2, right Team 1, bottom Team 2
    {480, 720, 855, 255},
    {4680, 120, 855, 255},
    {8280, 720, 855, 255},
    {4800, 5160, 855, 255}};
// Each wide enough for "Pass": above the side plates, left of the top and bottom ones (their
// team labels stand right of them).
inline constexpr Twips kBids[4] = {
    {600, 360, 615, 375}, {2865, 60, 615, 390}, {8400, 360, 615, 375}, {2985, 5100, 615, 270}};
inline constexpr Twips kPlayerFourDisplay{2520, 4560, 3975, 375};
inline constexpr Twips kBidDialog{2760, 2400, 3375, 1425};
inline constexpr Twips kPromptButton{1920, 3360, 5655, 735};
inline constexpr Twips kPromptText{1920, 4080, 5655, 495};
// An announcement on the table: a band above the person's hand, clear of the plates and labels
// below it and of the trump panel above, over the prompt's line.
inline constexpr Twips kAnnouncement{1920, 4545, 5655, 495};

// Inside the panels.
inline constexpr Twips kBidTitle{960, 150, 1575, 255};
inline constexpr Twips kBidOption[5] = {  // "Bid 2" .. "Bid 5", "Pass"
    {240, 480, 735, 255},
    {240, 960, 735, 255},
    {1320, 480, 735, 255},
    {1320, 960, 735, 255},
    {2400, 480, 735, 255}};
inline constexpr Twips kBidOk{2400, 960, 735, 255};
inline constexpr Twips kSuitTitle{45, 240, 3975, 255};
inline constexpr Twips kSuitOption[4] = {
    {480, 600, 1095, 255}, {2400, 600, 1095, 255}, {480, 1080, 1095, 255}, {2400, 1080, 1095, 255}};
inline constexpr Twips kSuitOk{1680, 1560, 735, 255};
inline constexpr Twips kWinnerView[2] = {{120, 120, 2895, 495}, {120, 640, 2895, 495}};
inline constexpr Twips kDeal{352, 1200, 1095, 375};
inline constexpr Twips kReview{1688, 1200, 1095, 375};
// The result panel grown by a line below "Deal" for the end of a game, and that line.
inline constexpr Twips kGameScoreWithGameEnd{4320, 3000, 3135, 2055};
inline constexpr Twips kGameEndLine{120, 1650, 2895, 330};
// At the person's turn a card that may not be played sinks this far below its place, so that
// those that may stand higher; none rises, as the plates and labels above the hand would
// cover a risen card's corner. The hinted card is outlined instead.
inline constexpr int kUnplayableDrop = 90;
// Each choice shows its back's picture between the option and its name.
inline constexpr Twips kBackChoice[6] = {{120, 240, 1440, 375},  {120, 720, 1440, 375},
                                         {1680, 240, 1440, 375}, {1680, 720, 1440, 375},
                                         {120, 1200, 1440, 375}, {1680, 1200, 1440, 375}};
inline constexpr Twips kBackPicture{0, 0, 240, 330};  // the picture's size
inline constexpr Twips kChange{1192, 1680, 855, 255};

// The rules window.
inline constexpr Twips kRulesWindow{0, 0, 5970, 3570};
// The review of a hand.
inline constexpr Twips kReviewWindow{0, 0, 8400, 7200};

// Colours.
inline const QColor kOlive{192, 192, 0};
inline const QColor kTeam1{128, 255, 255};
inline const QColor kTeam2{255, 255, 128};
inline const QColor kYellow{255, 255, 0};
inline const QColor kRed{255, 0, 0};
inline const QColor kToAct{255, 140, 0};  // the name plate of the seat to act

// Type sizes in points.
inline constexpr double kSmall = 8.25;
inline constexpr double kMedium = 9.75;
inline constexpr double kLarge = 12.0;
inline constexpr double kMessage = 13.5;

}  // namespace varnel::layout
