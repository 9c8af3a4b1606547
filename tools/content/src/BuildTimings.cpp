/*
 * Gathers timed spans from many threads and writes them out as a table. A Timed reads the clock
 * when it is built; its destructor fills in the elapsed time and hands the span to add, which
 * appends it under the mutex. A span still open when write runs is therefore absent from the file.
 */
#include "BuildTimings.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <stdexcept>

namespace content {

double BuildTimings::now() const
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - _start).count();
}

BuildTimings::Timed::Timed(BuildTimings* timings, std::string scene, std::string kind, std::string id,
                           std::string locale)
    : _timings(timings)
{
    if (_timings != nullptr) {
        _span = {std::move(scene), std::move(kind), std::move(id), std::move(locale), _timings->now(), 0, false};
    }
}

BuildTimings::Timed::~Timed()
{
    if (_timings != nullptr) {
        _span.seconds = _timings->now() - _span.start;
        _timings->add(std::move(_span));
    }
}

void BuildTimings::add(Span span)
{
    std::lock_guard lock(_mutex);
    _spans.push_back(std::move(span));
}

void BuildTimings::write(const std::filesystem::path& file) const
{
    std::vector<Span> spans;
    {
        // The lock covers just the copy, so workers can go on adding spans during the sort and the
        // file output.
        std::lock_guard lock(_mutex);
        spans = _spans;
    }
    // Spans arrive in the order they end, so an outer one follows those nested in it until this
    // sort.
    std::stable_sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.start < b.start; });
    std::ofstream out(file);
    if (!out) {
        throw std::runtime_error("cannot write " + file.string());
    }
    out << "scene\tkind\tid\tlocale\tstart\tseconds\tcached\n";
    char times[64];
    for (const auto& s : spans) {
        std::snprintf(times, sizeof times, "%.3f\t%.3f", s.start, s.seconds);
        out << s.scene << '\t' << s.kind << '\t' << s.id << '\t' << s.locale << '\t' << times << '\t'
            << (s.cached ? 1 : 0) << '\n';
    }
}

}  // namespace content
