#pragma once

// The units' archives of the built tree: `data/unit<N>.zip` packed from the unit's folder with
// fixed times (the same bytes on every build), and `data/units.json`, their sizes, SHA-256
// digests and unpacked totals, for the catalogue to show before a download starts and the
// installer to check. Used by the compiler at the end of a build.

#include <filesystem>
#include <set>
#include <string>

namespace content {

class UnitArchives {
public:
    /// `out`: the built tree.
    explicit UnitArchives(std::filesystem::path out);

    void pack(const std::string& unit) const;
    /// The archives' sizes in bytes, their digests and unpacked totals, published beside them; no
    /// units, no index.
    void writeIndex(const std::set<std::string>& units) const;

private:
    std::filesystem::path _out;
};

}  // namespace content
