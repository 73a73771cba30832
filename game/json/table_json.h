#pragma once

#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

#include "game/base/table_state.h"

namespace varnel {

// A table state document that cannot be read: bad JSON, an unknown key, a value of the
// wrong type or an index out of range. The message names the key.
class StateFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The table state's JSON form: every key optional (a missing key keeps its program-start
// value), unknown keys rejected.
nlohmann::json toJson(const TableState& state);
// The same document as the text toJson(state).dump() gives, written without the tree.
std::string toJsonText(const TableState& state);
TableState stateFromJson(const nlohmann::json& document);
TableState parseState(std::string_view text);

}  // namespace varnel
