#pragma once

#include <cstddef>
#include <string>

namespace varnel::net {

// The seat tokens a person's program keeps, so that a seat is taken back after the program
// itself was closed or killed: one small file a table, named after the server and the join
// code, in a directory of the user's data. Each file is written whole. The directory holds
// at most kMostKeptSeats files, none older than kKeptSeatDays: a table lasts while people sit
// at it, and a token outlives its table by little.
inline constexpr std::size_t kMostKeptSeats = 32;
inline constexpr int kKeptSeatDays = 7;

// The token kept for the table of join code `code` at `server` ("host:port"); "" for none, or
// for a file that does not read as one of these.
std::string keptSeatToken(const std::string& directory, const std::string& server,
                          const std::string& code);
// Keeps `token` for the table (the directory made if need be), and lets the oldest files go
// beyond the limits. Returns what went wrong, "" when it was kept.
std::string keepSeatToken(const std::string& directory, const std::string& server,
                          const std::string& code, const std::string& token);
// The table is gone for good: its token goes.
void forgetSeatToken(const std::string& directory, const std::string& server,
                     const std::string& code);

}  // namespace varnel::net
