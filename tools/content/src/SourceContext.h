#pragma once

// Where a node of a scene source is read (its file, the parameters in force and the captures of an
// id pattern), and the reading of its values with them: `${name}` and `$1` replaced, numbers,
// flags, pairs, locale wordings, the keys a map may hold. The scene reader makes one for each file
// and a copy for each entry; each fault it finds is a ContentError at the node's file and line.

#include <cstdint>
#include <initializer_list>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "Model.h"

namespace YAML {
class Node;
}

namespace content {

struct SourceContext {
    std::string file;
    std::map<std::string, std::string> params;
    std::vector<std::string> captures;

    Where at(const YAML::Node& n) const;
    [[noreturn]] void fail(const YAML::Node& n, const std::string& what) const;

    /// `raw` with its parameters and captures replaced (`$$` is a dollar).
    std::string substitute(const std::string& raw, const YAML::Node& n) const;
    std::string text(const YAML::Node& n) const;
    double number(const YAML::Node& n) const;
    int integer(const YAML::Node& n) const;
    bool flag(const YAML::Node& n) const;
    /// A pair given as N (both) or [a, b].
    std::pair<double, double> pair(const YAML::Node& n) const;
    /// The node's wording in every one of `locales`, as {en: ..., es: ...} or {all: ...}.
    Localized localized(const YAML::Node& n, const std::vector<std::string>& locales, const std::string& what) const;
    /// The node as JSON, maps in the order written, every value substituted.
    nlohmann::ordered_json toJson(const YAML::Node& n) const;
    /// Fails unless `n` is a map whose keys are all among `allowed`.
    void checkKeys(const YAML::Node& n, std::initializer_list<const char*> allowed, const char* what) const;

    /// Lower-case letters, digits and `_`, at least one.
    static bool validId(const std::string& id);
    /// A class name as package::Class (`kidora.menu::MenuData`).
    static bool isClassName(const std::string& name);
    /// Named alignments ("center", "top_left", ...) and numbers.
    static int parseAlign(const std::string& text, const Where& where);
    static std::uint32_t parseColor(const std::string& text, const Where& where);
};

}  // namespace content
