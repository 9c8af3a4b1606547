// kidora-content: compiles the content sources under data/ into the files the engine reads and
// into the C++ bindings of every scene.
//
//   kidora-content build  --data DIR --out DIR --generated DIR [--materials DIR] [--cache DIR]
//   kidora-content bindings --data DIR --generated DIR
//   kidora-content sheet SCENE.yaml OUT.png [--data DIR] [--materials DIR] [--words PAIRS | --frames]
//   kidora-content prune [--cache DIR] [--unused-days N]

#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>

#include "Compiler.h"
#include "FontFaces.h"
#include "IconLibrary.h"
#include "PictureRenderer.h"
#include "SceneParser.h"
#include "Sheet.h"

// Declares the commands, parses the line, then runs one: `sheet` and `prune` return from their own
// blocks, and what is left is `build` or `bindings`, which share the code at the end. Exceptions
// thrown while a command runs become a message on the error stream and exit code 1.
int main(int argc, char** argv)
{
    CLI::App app{"Compiles Kidora's content sources into scene files, atlases, fonts, media and bindings"};
    // Exactly one command is required; the last part of the function relies on this when it takes
    // whatever is neither `sheet` nor `prune` for a build.
    app.require_subcommand(1);
    content::CompileOptions options;
    // Shared by `build` and `prune`. Empty means that the option was not given, and each then
    // falls back to its own default.
    std::string cache;
    auto* build = app.add_subcommand("build", "build the content and its bindings");
    auto* bindings = app.add_subcommand("bindings", "write the bindings only (renders nothing)");
    // Both commands can write to the same `options`, because only one of them is parsed in a run.
    for (auto* cmd : {build, bindings}) {
        cmd->add_option("--data", options.data, "the content sources")->required();
        cmd->add_option("--generated", options.generated, "where the bindings headers go");
        cmd->add_option("--scene", options.scenes, "build only these scene folders");
    }
    build->add_option("--out", options.out, "the built tree")->required();
    build->add_option("--materials", options.materials, "the installed icon sets and faces");
    build->add_option("--cache", cache, "the media cache (default: $KIDORA_CONTENT_CACHE or the user's cache)");
    build->add_option("-j,--jobs", options.jobs, "workers (default: every core)");
    std::string timingsFile;
    build->add_option("--timings", timingsFile, "write where the build's time went to this file (tab-separated)");
    std::string sceneFile, png, sheetData, sheetMaterials;
    auto* sheet = app.add_subcommand("sheet", "draw a scene's pictures with their ids");
    sheet->add_option("scene", sceneFile, "the scene source (.yaml)")->required();
    sheet->add_option("out", png, "the PNG to write")->required();
    sheet->add_option("--data", sheetData, "the content sources (default: the scene's data folder)");
    sheet->add_option("--materials", sheetMaterials, "the installed icon sets and faces");
    std::vector<std::string> sheetWords;
    sheet->add_option("--words", sheetWords,
                      "draw only these pictures, each with its words: PICTURES=WORDS (id patterns, paired in "
                      "order; WORDS names strings, voice lines or captioned videos), or @FILE of such pairs, "
                      "one a line");
    bool sheetFrames = false;
    sheet->add_flag("--frames", sheetFrames,
                    "draw every distinct frame of each picture, numbered (with its section, in a movie)");
    // Stays at this value when the option is absent, so the help text below must name the same
    // number.
    double unusedDays = 14;
    auto* prune = app.add_subcommand("prune", "drop cached renders that no build has used for a while");
    prune->add_option("--cache", cache, "the media cache (default: $KIDORA_CONTENT_CACHE or the user's cache)");
    // Zero and fractions of a day are accepted; a negative number is refused while parsing.
    prune->add_option("--unused-days", unusedDays, "drop what went unused for this many days (default: 14)")
        ->check(CLI::NonNegativeNumber);
    // On a bad command line, and for `--help`, this macro prints and returns from `main` with the
    // library's exit code, so nothing below runs.
    CLI11_PARSE(app, argc, argv);

    try {
        if (*sheet) {
            std::filesystem::path file = sceneFile;
            std::filesystem::path data = sheetData;
            if (data.empty()) {
                // Climbs from the scene's folder to the nearest ancestor named `data`:
                // `/w/data/menu/menu.yaml` starts at `/w/data/menu` and stops at `/w/data`. The
                // path is made absolute so that folders above the working directory are seen too.
                // The test against the root ends the climb, as the parent of `/` is `/` itself.
                for (auto p = std::filesystem::absolute(file).parent_path(); p.has_parent_path() && p != p.root_path();
                     p = p.parent_path()) {
                    if (p.filename() == "data") {
                        data = p;
                        break;
                    }
                }
                if (data.empty()) {
                    // With no such ancestor, the folder above the scene's own is taken:
                    // `a/menu/menu.yaml` gives `a`.
                    data = file.parent_path().parent_path();
                }
            }
            auto scene = content::SceneParser::parse(data, file);
            content::IconLibrary icons(sheetMaterials);
            content::FontFaces faces(sheetMaterials);
            content::PictureRenderer pictures(icons, faces, data);
            std::vector<std::string> pairs;
            for (auto& w : sheetWords) {
                // Pairs from files and from the command line go into one list in the order given.
                // Empty lines and lines starting with `#` are passed over; a line starting with
                // `@` inside a file is an ordinary pair, not another file.
                if (w.starts_with("@")) {
                    std::ifstream in(w.substr(1));
                    if (!in) {
                        throw content::ContentError({w.substr(1)}, "cannot read the word pairs");
                    }
                    for (std::string line; std::getline(in, line);) {
                        if (!line.empty() && line.front() != '#') {
                            pairs.push_back(line);
                        }
                    }
                } else {
                    pairs.push_back(w);
                }
            }
            content::Sheet::write(scene, pictures, faces, data, png, pairs, sheetFrames);
            std::cout << "wrote " << png << "\n";
            return 0;
        }
        if (*prune) {
            content::Cache store(cache.empty() ? content::Cache::defaultFolder() : std::filesystem::path(cache));
            // Days become whole seconds, any remainder dropped: 14 gives 1209600 and 0.5 gives
            // 43200.
            auto pruned = store.prune(std::chrono::seconds(static_cast<long long>(unusedDays * 86400)));
            std::cout << "kidora-content: removed " << pruned.files << " files, " << pruned.bytes / (1024UL * 1024)
                      << " MiB, from " << store.folder().string() << "\n";
            return 0;
        }
        options.bindingsOnly = static_cast<bool>(*bindings);
        // Assigned only when given, so that the default held by `options` is not overwritten with
        // an empty path.
        if (!cache.empty()) {
            options.cache = cache;
        }
        // `std::endl` flushes each line, so progress shows at once even when the output goes to a
        // pipe.
        options.progress = [](const std::string& what) { std::cout << "kidora-content: " << what << std::endl; };
        auto start = std::chrono::steady_clock::now();
        std::error_code ec;
        // The running executable is part of the stamp, so a rebuilt compiler does not count as
        // nothing changed. On failure the path stays empty, without an exception.
        options.tool = std::filesystem::read_symlink("/proc/self/exe", ec);
        content::BuildTimings timings;
        if (!timingsFile.empty()) {
            // `options` holds a pointer to this local, which therefore has to outlive the build
            // call. Without `--timings` the pointer is left as it was.
            options.timings = &timings;
        }
        auto report = content::Compiler::buildIfChanged(options);
        // Returns before the timings are written, so a run with nothing to do leaves an earlier
        // timings file alone.
        if (report.nothingChanged) {
            std::cout << "kidora-content: nothing changed\n";
            return 0;
        }
        if (!timingsFile.empty()) {
            timings.write(timingsFile);
        }
        auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
        std::cout << "kidora-content: " << report.scenes << " scenes, " << report.built << " built, "
                  << report.unchanged << " unchanged, " << report.bindingsWritten << " bindings written, "
                  << report.archives << " archives, " << ms.count() << " ms\n";
        return 0;
    } catch (const content::ContentError& e) {
        // Printed without the program's name, unlike other errors, so that the message itself
        // starts the line.
        std::cerr << e.what() << "\n";
    } catch (const std::exception& e) {
        std::cerr << "kidora-content: " << e.what() << "\n";
    }
    // Reached only through the handlers above; each successful path has already returned 0.
    return 1;
}
