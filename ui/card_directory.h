#pragma once

#include <QString>
#include <QStringList>

namespace varnel {

// The texts of the directory prompt and its two messages.
inline constexpr char kDirectoryPrompt[] =
    "Is the \" Cards\" Directory located as listed below? If not Enter the proper Directory "
    "and Click on This.";
inline constexpr char kDirectoryNotFound[] = "(Cards) Directory Not Found! Replace File.";
inline constexpr char kNotProperFile[] = "File Listed is not Proper File!";
// Said once on the message line when a setting or the location could not be written.
inline constexpr char kSettingsNotKept[] = "Your settings could not be saved.";
// Said once on the message line when the game in progress could not be kept.
inline constexpr char kGameNotKept[] = "Your game could not be saved.";
// Said once on the message line when the record of hands could not be written (a full disk):
// the record is kept as it was.
inline constexpr char kRecordNotKept[] = "Your statistics could not be saved.";
// Said on the message line when another copy of the game, started before, keeps the game.
inline constexpr char kKeptElsewhere[] =
    "The game is open in another window: this one is not saved.";
// Said on the message line when the game kept from the last run could not be read.
inline constexpr char kKeptGameUnreadable[] =
    "The saved game could not be read: a new game begins.";
// Asked before File > New Game ends a game in progress.
inline constexpr char kNewGameQuestion[] = "Start a new game? The game in progress will end.";

// The one-line location file in the configuration directory.
inline constexpr char kLocationFileName[] = "CardLoc.dir";
// The most of the location file ever read: its first line's first 4 KB.
inline constexpr qint64 kLocationReadLimit = 4096;

// Where the card picture directory is looked for. Tests fill it with temporary directories;
// the program takes CardDirectory::forThisProgram. Empty entries are skipped.
struct DirectorySearch {
    QString configDir;     // holds the location file, created when missing
    QString workingDir;    // the program's current working directory
    QString programDir;    // the directory of the program file
    QString installedDir;  // where the install puts the program and its "cards"
    QStringList dataDirs;  // the user's data directory first, then the system's
};

// Finds the "cards" directory that holds the card pictures and remembers its location in
// the location file: one line, the directory that CONTAINS "cards" (not "cards" itself).
//
// openTest():
//   1. If the location file exists (a regular file), its first line becomes the prompt text
//      (Text2), read from no more than the file's first kLocationReadLimit bytes; when it
//      cannot be read, is empty or holds a NUL byte, Text2 stays as it was. Otherwise the file is
//      created holding the directory whose "cards" the search of step 3 finds first, or the working
//      directory when that search finds none (trimmed of blanks), and Text2 becomes that directory.
//   2. If Text2 (relative to the working directory when not absolute) holds a "cards"
//      directory, that is CardsDir and the location is proper. Done.
//   3. Otherwise the prompt is to be shown, and the first "cards" directory found in this
//      order becomes CardsDir, the directory holding it Text2:
//        a. <programDir>/cards
//        b. <installedDir>/cards
//        c. <dataDir>/varnel/cards for each data directory in order (the user's, then the
//           system's)
//      When none is found CardsDir keeps its value (empty until something was found) and
//      Text2 becomes the working directory. The prompt stays shown until a confirmed location
//      is proper.
// Every step ignores its own failure (unreadable file, unwritable configuration directory,
// something other than a regular file in the location file's place, which is never read or
// replaced) and the next one runs. Paths use "/"; CardsDir never ends in "/".
class CardDirectory {
public:
    explicit CardDirectory(DirectorySearch search);

    // The search above; true when the remembered location holds "cards".
    bool openTest();

    // The prompt's button: rewrites the location file with `typed` trimmed of blanks and runs
    // openTest again. True when the location is proper, which also hides the prompt; false
    // means the window shows kNotProperFile and the prompt stays. When the file cannot be
    // written the typed location is tested all the same (it is then not remembered).
    bool confirm(const QString& typed);

    // Program start found no card back: the prompt is shown with the working directory.
    void showPrompt();

    // Whether the back `back` (a letter) + ".gif" is a file in CardsDir; false while
    // CardsDir is empty.
    bool cardBackExists(const QString& back = QStringLiteral("b")) const;

    QString cardsDir() const { return cardsDir_; }
    QString text2() const { return text2_; }
    bool promptShown() const { return promptShown_; }
    // A location was to be remembered and the file could not be written (it is as it was).
    bool locationNotKept() const { return locationNotKept_; }

    // The location file's path; empty without a configuration directory.
    QString locationFile() const;
    // The directory of the location file, where the game keeps its other settings too.
    QString configDirectory() const { return search_.configDir; }
    // The candidates of step 3 in the order they are tried.
    QStringList searchOrder() const;

    // The search of the running program: the configuration directory "varnel" in the user's
    // configuration location ($XDG_CONFIG_HOME or ~/.config), the current directory, the
    // program's own directory, `installedDir`, and the generic data locations
    // ($XDG_DATA_HOME, then $XDG_DATA_DIRS).
    static DirectorySearch forThisProgram(const QString& installedDir);

private:
    void readLocation();
    bool writeLocation(const QString& line);
    bool testLocation();

    DirectorySearch search_;
    QString cardsDir_;
    QString text2_;
    bool promptShown_ = false;
    bool locationNotKept_ = false;
};

}  // namespace varnel
