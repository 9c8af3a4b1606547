#include "Compiler.h"

#include <algorithm>
#include <exception>
#include <fstream>
#include <mutex>
#include <set>
#include <thread>

#include "BindingsWriter.h"
#include "SceneBuilder.h"
#include "SceneParser.h"
#include "SourceStamp.h"
#include "UnitArchives.h"

namespace content {

namespace fs = std::filesystem;

namespace {

unsigned workers(unsigned jobs)
{
    return jobs != 0 ? jobs : std::max(1u, std::thread::hardware_concurrency());
}

}  // namespace

Compiler::Compiler(CompileOptions options)
    : _options(std::move(options)),
      _cache(_options.cache),
      _work(_cache, workers(_options.jobs)),
      _digest(_options.data, _options.materials, _cache.folder(), {},
              _options.tool.empty() ? std::string() : Hasher().add(readFile(_options.tool)).hex())
{
    _options.jobs = _work.jobs();
}

std::vector<fs::path> Compiler::sources(const fs::path& data)
{
    std::vector<fs::path> out;
    if (!fs::exists(data)) {
        return out;
    }
    for (auto& e : fs::recursive_directory_iterator(data)) {
        if (e.is_regular_file() && e.path().extension() == ".yaml" &&
            e.path().stem() == e.path().parent_path().filename()) {
            out.push_back(e.path());
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

fs::path Compiler::outputFolder(const Scene& scene) const
{
    if (!scene.unit.empty()) {
        return _options.out / scene.unit / "data" / scene.appFolder();
    }
    return _options.out / "data" / scene.folder;
}

double Compiler::estimatedWork(const Scene& scene)
{
    // Rough seconds of one core, from cold builds: a film is drawn and encoded frame by frame on
    // one thread and outweighs everything else; then come lines, pictures and guides.
    double work = 0;
    for (auto& v : scene.videos) {
        double seconds = 10;
        if (auto d = v.request.find("duration"); d != v.request.end() && d->is_number()) {
            seconds = d->get<double>();
        }
        work += static_cast<double>(scene.locales.size()) * (4 + seconds * 1.5);
    }
    for (auto& a : scene.audios) {
        work += a.type == AudioEntry::Type::Voice   ? 0.4 * static_cast<double>(scene.locales.size())
                : a.type == AudioEntry::Type::Music ? 2
                                                    : 0.1;
    }
    for (auto& a : scene.animations) {
        work += a.castRequest.is_null() ? 0.05 * static_cast<double>(a.frames.size()) : 1;
    }
    for (auto& f : scene.files) {
        work += f.request.is_null() ? 0 : 2 * static_cast<double>(scene.locales.size());
    }
    return work;
}

void Compiler::buildScenes(const std::vector<Scene>& scenes)
{
    // Scenes build side by side, the one with the most work first: its films start at once and
    // the small scenes fill the cores around them. Each scene's work goes in at its scene's
    // rank, so that the gate serves the long scenes first.
    std::vector<size_t> order(scenes.size());
    std::vector<double> work(scenes.size());
    for (size_t i = 0; i < scenes.size(); ++i) {
        order[i] = i, work[i] = estimatedWork(scenes[i]);
    }
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return work[a] > work[b]; });
    // Of several failing scenes the one first in source order is reported, as a build of one
    // scene after another would: after a failure no later scene starts, the earlier ones finish.
    std::mutex mutex;
    size_t next = 0, firstFailed = scenes.size();
    std::exception_ptr error;
    auto builder = [&] {
        for (;;) {
            size_t rank;
            {
                std::lock_guard lock(mutex);
                while (next < order.size() && order[next] > firstFailed) {
                    ++next;
                }
                if (next == order.size()) {
                    return;
                }
                rank = next++;
            }
            const Scene& scene = scenes[order[rank]];
            const auto priority = -static_cast<long>(rank);
            WorkGate::Slot slot(_work.gate(), priority);
            if (_options.progress) {
                std::lock_guard lock(mutex);
                _options.progress("building " + scene.folder);
            }
            try {
                BuildTimings::Timed timed(_options.timings, scene.folder, "scene", scene.folder);
                SceneBuilder(_options, _cache, _work, _digest).build(scene, outputFolder(scene), priority);
            } catch (...) {
                // A scene that failed half way keeps no scene file and no record of a build:
                // nothing of it passes for finished, and the next build starts it afresh.
                std::error_code ec;
                fs::remove(outputFolder(scene) / (scene.name + ".dat"), ec);
                fs::remove(_options.out / ".state" / (scene.folder + ".json"), ec);
                std::lock_guard lock(mutex);
                if (order[rank] < firstFailed) {
                    firstFailed = order[rank], error = std::current_exception();
                }
            }
        }
    };
    // As many scenes open at once as there are workers, so that the small scenes at the end keep
    // every core busy; at most eight, as a scene holds its pictures until its atlases are packed
    // (eight big scenes at once hold about 8 GB).
    const size_t open = std::clamp(_options.jobs, 1u, 8u);
    std::vector<std::thread> threads;
    for (size_t t = 1; t < std::min(open, scenes.size()); ++t) {
        threads.emplace_back(builder);
    }
    builder();
    for (auto& t : threads) {
        t.join();
    }
    if (error) {
        std::rethrow_exception(error);
    }
}

CompileReport Compiler::buildIfChanged(const CompileOptions& options)
{
    const std::string read = SourceStamp::inputs(options);
    if (SourceStamp::current(options, SourceStamp::complete(options, read, SourceStamp::headersLookedUp(options)))) {
        CompileReport report;
        report.nothingChanged = true;
        return report;
    }
    auto report = Compiler(options).run();
    SourceStamp::keep(options, SourceStamp::complete(options, read, report.headersLookedUp), report.headersLookedUp);
    return report;
}

fs::path Compiler::headerList(const fs::path& generated)
{
    return generated / "headers.list";
}

void Compiler::keepHeaderList(const std::set<std::string>& headers) const
{
    // The headers of a scene removed or renamed since the last build go, so that code still
    // including them fails here as it would in a fresh tree.
    const auto list = headerList(_options.generated);
    std::error_code ec;
    if (fs::exists(list, ec)) {
        std::ifstream in(list);
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && !headers.contains(line) && !fs::path(line).is_absolute() && !line.starts_with("..")) {
                fs::remove(_options.generated / line, ec);
            }
        }
    }
    std::string text;
    for (const auto& h : headers) {
        text += h + "\n";
    }
    writeFileIfChanged(list, text);
}

CompileReport Compiler::run()
{
    CompileReport report;
    auto files = sources(_options.data);
    std::set<std::string> unitsChanged, unitsAll;
    std::vector<Scene> stale;  // in the order of their sources
    for (auto& file : files) {
        auto scene = SceneParser::parse(_options.data, file);
        if (!_options.scenes.empty() &&
            std::find(_options.scenes.begin(), _options.scenes.end(), scene.folder) == _options.scenes.end()) {
            continue;
        }
        ++report.scenes;
        if (scene.hasSceneFile() && !_options.generated.empty()) {
            auto header = BindingsWriter::header(scene);
            if (writeFileIfChanged(_options.generated / BindingsWriter::headerPath(scene), header)) {
                ++report.bindingsWritten;
            }
            writeFileIfChanged(_options.generated / BindingsWriter::layoutsHeaderPath(scene),
                               BindingsWriter::layoutsHeader(scene));
            report.headers.insert(BindingsWriter::headerPath(scene));
            report.headers.insert(BindingsWriter::layoutsHeaderPath(scene));
            report.headersLookedUp.insert(scene.headersLookedUp.begin(), scene.headersLookedUp.end());
        }
        if (_options.bindingsOnly) {
            continue;
        }
        if (!scene.unit.empty()) {
            unitsAll.insert(scene.unit);
        }
        auto state = _options.out / ".state" / (scene.folder + ".json");
        std::error_code ec;
        bool fresh = false;
        auto hash = _digest.scene(scene);
        if (fs::exists(state, ec)) {
            try {
                std::ifstream in(state);
                auto j = nlohmann::json::parse(in);
                fresh = j.value("hash", "") == hash;
                for (auto& f : j.value("outputs", nlohmann::json::array())) {
                    fresh = fresh && fs::exists(outputFolder(scene) / f.get<std::string>(), ec);
                }
            } catch (const std::exception&) {
                fresh = false;
            }
        }
        if (fresh) {
            ++report.unchanged;
            continue;
        }
        stale.push_back(std::move(scene));
    }
    if (_options.scenes.empty() && !_options.generated.empty()) {
        keepHeaderList(report.headers);
    }
    buildScenes(stale);
    report.built = static_cast<int>(stale.size());
    for (auto& scene : stale) {
        if (!scene.unit.empty()) {
            unitsChanged.insert(scene.unit);
        }
    }
    // The built files of a scene whose source is gone go with it.
    auto states = _options.out / ".state";
    std::error_code ec;
    if (!_options.bindingsOnly && _options.scenes.empty() && fs::exists(states, ec)) {
        std::set<std::string> live;
        for (auto& file : files) {
            live.insert(fs::relative(file.parent_path(), _options.data).generic_string());
        }
        std::vector<fs::path> gone;
        for (auto& e : fs::recursive_directory_iterator(states)) {
            auto folder = fs::relative(e.path(), states).generic_string();
            if (e.is_regular_file() && e.path().extension() == ".json" &&
                !live.contains(folder.substr(0, folder.size() - 5))) {
                gone.push_back(e.path());
            }
        }
        for (auto& state : gone) {
            Scene old;
            old.folder = fs::relative(state, states).generic_string();
            old.folder = old.folder.substr(0, old.folder.size() - 5);
            if (auto slash = old.folder.find('/'); slash != std::string::npos && old.folder.starts_with("unit")) {
                old.unit = old.folder.substr(0, slash);
                unitsChanged.insert(old.unit);
            }
            try {
                std::ifstream in(state);
                for (auto& f : nlohmann::json::parse(in).value("outputs", nlohmann::json::array())) {
                    fs::remove(outputFolder(old) / f.get<std::string>(), ec);
                }
            } catch (const std::exception&) {
            }
            fs::remove(state, ec);
        }
    }
    for (auto& unit : unitsChanged) {
        if (!unitsAll.contains(unit)) {
            std::error_code ec;
            fs::remove(_options.out / "data" / (unit + ".zip"), ec);
            fs::remove_all(_options.out / unit, ec);
        }
    }
    // Archives packed before the index existed lack their unit's folder: packed again once.
    std::error_code indexed;
    const bool fresh = !fs::exists(_options.out / "data" / "units.json", indexed);
    std::vector<std::string> packing;
    for (auto& unit : unitsAll) {
        std::error_code ec;
        if (fresh || unitsChanged.contains(unit) || !fs::exists(_options.out / "data" / (unit + ".zip"), ec)) {
            packing.push_back(unit);
        }
    }
    const UnitArchives archives(_options.out);
    {
        WorkGate::Slot slot(_work.gate(), 0);
        _work.parallel(packing.size(), 0, [&](size_t i) {
            BuildTimings::Timed timed(_options.timings, packing[i], "archive", packing[i] + ".zip");
            archives.pack(packing[i]);
        });
    }
    report.archives = static_cast<int>(packing.size());
    archives.writeIndex(unitsAll);
    return report;
}

}  // namespace content
