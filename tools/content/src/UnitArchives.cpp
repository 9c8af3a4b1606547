#include "UnitArchives.h"

#include <zip.h>

#include <algorithm>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <vector>

#include "Bytes.h"
#include "base/Sha256.h"

namespace content {

namespace fs = std::filesystem;

namespace {

/// What the entries of an archive unpack to, in bytes.
std::uint64_t unpackedSize(const fs::path& archive)
{
    int err = 0;
    zip_t* zip = zip_open(archive.c_str(), ZIP_RDONLY, &err);
    if (!zip) {
        throw std::runtime_error("cannot read " + archive.string());
    }
    std::uint64_t total = 0;
    const zip_int64_t count = zip_get_num_entries(zip, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(zip, static_cast<zip_uint64_t>(i), 0, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE) != 0) {
            total += stat.size;
        }
    }
    zip_discard(zip);
    return total;
}

}  // namespace

UnitArchives::UnitArchives(fs::path out) : _out(std::move(out)) {}

void UnitArchives::writeIndex(const std::set<std::string>& units) const
{
    // The archives' sizes in bytes, their SHA-256 and what they unpack to, published beside
    // them, so that the catalogue can show the real size of each download before it starts and
    // the installer can tell the archive it received from another and stop one that sends or
    // unpacks to more than it should.
    nlohmann::json index = nlohmann::json::object();
    for (const auto& unit : units) {
        std::error_code ec;
        const auto archive = _out / "data" / (unit + ".zip");
        const auto size = fs::file_size(archive, ec);
        if (!ec) {
            index[unit + ".zip"] = size;
            // Beside the size, so that an index reader that knows only sizes reads it as before.
            index[unit + ".zip.sha256"] = base::Sha256::ofFile(archive.string());
            index[unit + ".zip.unpacked"] = unpackedSize(archive);
        }
    }
    const auto target = _out / "data" / "units.json";
    if (index.empty()) {
        std::error_code ec;
        fs::remove(target, ec);
        return;
    }
    fs::create_directories(target.parent_path());
    writeFileAtomic(target, index.dump(1));
}

void UnitArchives::pack(const std::string& unit) const
{
    auto root = _out / unit;
    auto target = _out / "data" / (unit + ".zip");
    fs::create_directories(target.parent_path());
    auto temp = target;
    temp += ".tmp";
    fs::remove(temp);
    int err = 0;
    zip_t* zip = zip_open(temp.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!zip) {
        zip_error_t why;
        zip_error_init_with_code(&why, err);
        const std::string text = zip_error_strerror(&why);
        zip_error_fini(&why);
        throw std::runtime_error("cannot create " + target.string() + ": " + text);
    }
    std::vector<fs::path> files;
    for (auto& e : fs::recursive_directory_iterator(root)) {
        if (e.is_regular_file()) {
            files.push_back(e.path());
        }
    }
    std::sort(files.begin(), files.end());
    std::vector<Bytes> keep;
    keep.reserve(files.size());
    for (auto& f : files) {
        keep.push_back(readFile(f));
        // Every entry lies under the unit's own folder, as the installer unpacks it.
        auto name = fs::relative(f, _out).generic_string();
        auto* src = zip_source_buffer(zip, keep.back().data(), keep.back().size(), 0);
        auto idx = zip_file_add(zip, name.c_str(), src, ZIP_FL_ENC_UTF_8);
        if (idx < 0) {
            zip_source_free(src);
            const std::string text = zip_strerror(zip);
            zip_discard(zip);
            throw std::runtime_error("cannot add " + name + " to " + target.string() + ": " + text);
        }
        zip_file_set_mtime(zip, static_cast<zip_uint64_t>(idx), 315532800, 0);  // fixed: the same bytes every build
    }
    if (zip_close(zip) != 0) {
        const std::string text = zip_strerror(zip);
        zip_discard(zip);
        throw std::runtime_error("cannot write " + target.string() + ": " + text);
    }
    fs::rename(temp, target);
}

}  // namespace content
