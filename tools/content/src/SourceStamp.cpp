/*
 * Reduces the state of a build's inputs and outputs to one line of hex, kept in a file whose
 * further lines name the headers looked for. Text comes first and hashing last: `inputs` lists
 * what is read, `complete` appends the outputs and the headers to that text and digests it,
 * `current` compares the result with the file's first line, and `keep` rewrites the file. `inputs`
 * has to run before the build, so that a source edited while it runs makes the next stamp differ.
 */
#include "SourceStamp.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

#include "Bytes.h"

namespace content {
namespace fs = std::filesystem;
namespace {

// `describe` leaves files of this name out: the stamp is written into a folder that it sums up,
// after the sum is taken, and would otherwise change the next one.
constexpr const char* kStampName = ".sources-stamp";

/// Appends "path size time" for `root` itself when it is a file, or for every file below it in
/// name order, leaving out `skip` (a folder that lies inside).
void describe(const fs::path& root, const fs::path& skip, std::ostringstream& out)
{
    std::error_code ec;
    auto line = [&](const fs::path& path) {
        // With an error code, a file that vanishes after it was listed yields fixed failure values
        // instead of an exception.
        const auto size = fs::file_size(path, ec);
        const auto time = fs::last_write_time(path, ec).time_since_epoch().count();
        out << path.generic_string() << ' ' << size << ' ' << time << '\n';
    };
    if (root.empty()) {
        return;
    }
    if (fs::is_regular_file(root, ec)) {
        line(root);
        return;
    }
    // An absent path gets its own line, since an empty folder adds nothing and the two would look
    // alike.
    if (!fs::is_directory(root, ec)) {
        out << root.generic_string() << " missing\n";
        return;
    }
    std::vector<fs::path> files;
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        // Paths are compared as spelled, so `skip` must begin the way `root` does: with root
        // `out`, `out/materials` matches and `./out/materials` does not.
        if (it->is_directory(ec) && !skip.empty() && it->path() == skip) {
            it.disable_recursion_pending();
        } else if (it->is_regular_file(ec) && it->path().filename() != kStampName) {
            files.push_back(it->path());
        }
    }
    // Directory iteration has no set order; sorting gives the same tree the same text.
    std::sort(files.begin(), files.end());
    for (const auto& f : files) {
        line(f);
    }
}

std::string digest(const std::string& text)
{
    // FNV-1a, 64 bits, twice over with different starts: a stamp, not a security measure.
    std::uint64_t a = 14695981039346656037ULL;
    std::uint64_t b = 1099511628211ULL * 31;
    // Read as unsigned, so that bytes above 127 are not sign-extended into the upper bits of the
    // hash.
    for (const unsigned char c : text) {
        a = (a ^ c) * 1099511628211ULL;
        b = (b ^ c) * 1099511628211ULL + 7;
    }
    std::ostringstream out;
    out << std::hex << a << b;
    return out.str();
}

}  // namespace

std::string SourceStamp::inputs(const CompileOptions& options)
{
    std::ostringstream out;
    out << (options.bindingsOnly ? "bindings\n" : "build\n");
    std::error_code ec;
    // If the link cannot be read the path is empty, and the compiler adds no line.
    describe(options.tool.empty() ? fs::read_symlink("/proc/self/exe", ec) : options.tool, {}, out);
    describe(options.data, {}, out);
    // Only this one file stands for the materials; a change there that leaves it untouched goes
    // unnoticed.
    describe(options.materials.empty() ? fs::path() : options.materials / "installed.stamp", {}, out);
    return out.str();
}

std::string SourceStamp::complete(const CompileOptions& options, const std::string& inputs,
                                  const std::set<std::string>& headersLookedUp)
{
    std::ostringstream out;
    out << inputs;
    if (!options.bindingsOnly) {
        describe(options.out, options.materials, out);
    }
    describe(options.generated, {}, out);
    for (const auto& header : headersLookedUp) {
        std::error_code ec;
        // Only existence counts: a header that appears changes the stamp, an edit to it does not.
        out << header << (fs::exists(header, ec) ? " there\n" : " absent\n");
    }
    return digest(out.str());
}

std::set<std::string> SourceStamp::headersLookedUp(const CompileOptions& options)
{
    std::set<std::string> out;
    // With no stamp file both reads fail and the set stays empty.
    std::ifstream in(file(options));
    std::string line;
    std::getline(in, line);  // the stamp
    while (std::getline(in, line)) {
        if (!line.empty()) {
            out.insert(line);
        }
    }
    return out;
}

fs::path SourceStamp::file(const CompileOptions& options)
{
    const fs::path& root = options.bindingsOnly ? options.generated : options.out;
    return root / kStampName;
}

bool SourceStamp::current(const CompileOptions& options, const std::string& stamp)
{
    // A build of chosen scenes says nothing about the others, and bindings without a folder have
    // nowhere to keep a stamp. `keep` has the same condition.
    if (!options.scenes.empty() || (options.bindingsOnly && options.generated.empty())) {
        return false;
    }
    std::ifstream in(file(options));
    std::string kept;
    return std::getline(in, kept) && kept == stamp;
}

void SourceStamp::keep(const CompileOptions& options, const std::string& stamp,
                       const std::set<std::string>& headersLookedUp)
{
    if (!options.scenes.empty() || (options.bindingsOnly && options.generated.empty())) {
        return;
    }
    std::string text = stamp + "\n";
    for (const auto& header : headersLookedUp) {
        text += header + "\n";
    }
    std::error_code ec;
    fs::create_directories(file(options).parent_path(), ec);
    writeFileAtomic(file(options), text);
}

}  // namespace content
