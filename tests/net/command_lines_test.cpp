/*
 * Tests the command-line readers of the server and of the bot. parseServerCommand takes the
 * arguments and a file reader. It builds its settings from defaults, then from a --config file,
 * then from flags, and each setting from a later source overrides the earlier. Both parsers return
 * a result whose ok() selects between command() and error(). The refusal tables check only how
 * each error message begins.
 */
#include "net/command_lines.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace varnel::net {
namespace {

using Args = std::vector<std::string>;

// Files the server's command line may read, by name.
struct Files {
    // Paths stand in for file names, and the contents are the file text that is returned.
    std::map<std::string, std::string> texts;
    std::optional<std::string> operator()(const std::string& path) const {
        const auto it = texts.find(path);
        // An unknown path yields nullopt, which parseServerCommand reports as "cannot read the
        // configuration file".
        return it == texts.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
};

TEST(ServerCommand, DefaultsThenFileThenFlags) {
    // The file mixes whole-line and trailing # comments, a blank line, and "key=value" both with
    // and without spaces around the equals sign. All of them must be accepted.
    const Files files{{{"server.conf",
                        "# an always-on host\n"
                        "bind = 0.0.0.0\n"
                        "port = 443   # the usual one\n"
                        "max-tables=500\n"
                        "\n"
                        "cert = /etc/varnel/cert.pem\n"
                        "key = /etc/varnel/key.pem\n"
                        "code-prefix = acdq\n"
                        "workers = 3\n"}}};
    const auto plain = parseServerCommand({}, files);
    ASSERT_TRUE(plain.ok());
    EXPECT_EQ(plain.command().bind, "127.0.0.1");
    EXPECT_EQ(plain.command().port, 47011);
    EXPECT_EQ(plain.command().speed, 1);
    EXPECT_EQ(plain.command().codeLetters, "");
    // nullopt means no worker count was set.
    EXPECT_EQ(plain.command().workers, std::nullopt);  // the machine's cores

    // --port comes before --config, yet 8443 wins over the file's 443. Flags therefore outrank the
    // file whatever their order on the command line.
    const auto configured =
        parseServerCommand({"--port", "8443", "--config", "server.conf", "--speed", "2.5"}, files);
    ASSERT_TRUE(configured.ok()) << configured.error();
    const ServerCommand& c = configured.command();
    EXPECT_EQ(c.bind, "0.0.0.0");
    EXPECT_EQ(c.port, 8443);  // the flag wins over the file's line
    EXPECT_EQ(c.mostTables, 500);
    EXPECT_EQ(c.certificate, "/etc/varnel/cert.pem");
    EXPECT_EQ(c.key, "/etc/varnel/key.pem");
    EXPECT_EQ(c.speed, 2.5);
    EXPECT_EQ(c.codeLetters, "ACDQ");  // in either case, as the join codes are typed
    EXPECT_EQ(c.workers, 3);
    // Zero workers is accepted, while -1 is refused below, in line with the range from 0 to 256.
    EXPECT_EQ(parseServerCommand({"--workers", "0"}, files).command().workers, 0);
    // The letters "MNM" give "MN", so the repeated M is kept only once.
    EXPECT_EQ(parseServerCommand({"--code-prefix", "MNM"}, files).command().codeLetters, "MN");
}

TEST(ServerCommand, RefusesWhatItCannotUse) {
    const Files files{{{"bad.conf", "port = 1\nplayers = 5\n"}, {"odd.conf", "just words\n"}}};
    const struct {
        Args args;
        std::string why;
    } cases[] = {
        {{"--port", "70000"}, "--port needs a whole number from 0 to 65535, not \"70000\""},
        {{"--port", "12x"}, "--port needs a whole number"},
        {{"--port"}, "--port needs a value"},
        {{"--max-tables", "0"}, "--max-tables needs a whole number from 1"},
        {{"--speed", "0"}, "--speed needs a number above 0"},
        {{"--speed", "fast"}, "--speed needs a number above 0"},
        {{"--workers", "-1"}, "--workers needs a whole number from 0 to 256"},
        {{"--cert", "c.pem"}, "--cert and --key go together"},
        {{"--code-prefix", "ABC"},
         "--code-prefix needs letters of ACDEFGHJKMNPQRTVWXY, not \"ABC\""},
        {{"--code-prefix", ""}, "--code-prefix needs letters of"},
        {{"--code-prefix", "A-C"}, "--code-prefix needs letters of"},
        {{"--port", "1", "--port", "2"}, "--port given twice"},
        {{"--tables", "3"}, "unknown option --tables"},
        {{"47011"}, "unexpected argument \"47011\""},
        {{"--config", "missing.conf"}, "cannot read the configuration file missing.conf"},
        {{"--config", "bad.conf"}, "bad.conf:2: not a setting of the server: \"players = 5\""},
        {{"--config", "odd.conf"}, "odd.conf:1: not a setting"},
    };
    for (const auto& c : cases) {
        const auto parsed = parseServerCommand(c.args, files);
        ASSERT_FALSE(parsed.ok()) << c.why;
        // rfind(why, 0) == 0 holds only when the error starts with why. Each case can therefore
        // give just the start of the message.
        EXPECT_EQ(parsed.error().rfind(c.why, 0), 0u) << parsed.error();
    }
}

TEST(BotCommand, ReadsBothWaysToASeatAndRefusesTheRest) {
    // --people 2 seats two people, --hands 200 sets the number of hands, and "--play expert" sets
    // the expert flag.
    const auto host = parseBotCommand({"--server", "ws://127.0.0.1:47011", "--new-table",
                                       "--people", "2", "--hands", "200", "--play", "expert"});
    ASSERT_TRUE(host.ok()) << host.error();
    EXPECT_TRUE(host.command().bot.newTable);
    EXPECT_EQ(host.command().bot.people, 2);
    EXPECT_EQ(host.command().bot.hands, 200);
    EXPECT_TRUE(host.command().bot.expert);

    // When only --join is given, people stays at 4, hands at 10, and expert is off.
    const auto guest = parseBotCommand({"--server", "wss://example.lan", "--join", "ABCDEFGH"});
    ASSERT_TRUE(guest.ok()) << guest.error();
    EXPECT_EQ(guest.command().bot.code, "ABCDEFGH");
    EXPECT_EQ(guest.command().bot.people, 4);
    EXPECT_EQ(guest.command().bot.hands, 10);
    EXPECT_FALSE(guest.command().bot.expert);

    const struct {
        Args args;
        std::string why;
    } cases[] = {
        {{"--new-table"}, "--server URL is needed"},
        {{"--server", "ws://h"}, "either --new-table or --join CODE is needed"},
        {{"--server", "ws://h", "--new-table", "--join", "X"}, "either --new-table or --join"},
        {{"--server", "ws://h", "--join", "X", "--people", "2"}, "--people goes with --new-table"},
        {{"--server", "ws://h", "--new-table", "--people", "5"}, "--people needs a whole number"},
        {{"--server", "ws://h", "--new-table", "--hands", "0"}, "--hands needs a whole number"},
        {{"--server", "ws://h", "--new-table", "--play", "clever"},
         "--play is standard or expert, not \"clever\""},
    };
    for (const auto& c : cases) {
        const auto parsed = parseBotCommand(c.args);
        ASSERT_FALSE(parsed.ok()) << c.why;
        // Errors are matched by prefix here too, so "--people needs a whole number" covers the
        // full message about the range.
        EXPECT_EQ(parsed.error().rfind(c.why, 0), 0u) << parsed.error();
    }
}

}  // namespace
}  // namespace varnel::net
