#pragma once

#include <nlohmann/json.hpp>
#include <set>
#include <string>

namespace varnel::net::testing {

// Every text in a JSON document, at any depth: the card codes a message names among them.
inline std::set<std::string> textsOf(const nlohmann::json& value) {
    std::set<std::string> texts;
    if (value.is_string()) {
        texts.insert(value.get<std::string>());
    } else if (value.is_structured()) {
        for (const auto& item : value) texts.merge(textsOf(item));
    }
    return texts;
}

}  // namespace varnel::net::testing
