#pragma once

// An entry's id written as a pattern: "{clown,cowboy}_{hat,shirt}" stands for clown_hat,
// clown_shirt, cowboy_hat and cowboy_shirt, in that order, and a choice may be a range of numbers
// as wide as its first bound ("bg_02{01..10,15}"). The scene reader expands the ids of tables,
// orders and tag lists with it.

#include <string>
#include <vector>

#include "Diagnostic.h"

namespace content {

class IdPattern {
public:
    /// One id of a pattern, with the chosen alternatives as the captures $1, $2.
    struct Expansion {
        std::string id;
        std::vector<std::string> captures;
    };
    static std::vector<Expansion> expand(const std::string& pattern, const Where& where);
};

}  // namespace content
