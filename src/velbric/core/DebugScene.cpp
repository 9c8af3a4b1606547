/*
 * Collects debug messages as a bounded queue of coloured text blocks, gated by a mode that starts
 * at 0, off. Mode 1 records everything; other nonzero modes record errors only, and with the mode
 * at 0 errors go straight to the log. Recorded messages share one path that merges consecutive
 * repeats, drops the oldest block and echoes the result to the log.
 */
#include "velbric/core/DebugScene.h"

#include <cmath>

#include "base/Log.h"
#include "velbric/core/Game.h"

namespace velbric::core {

DebugScene& DebugScene::instance()
{
    // Never freed: at exit the release pool may already be gone.
    static const auto* scene = new base::Ref<DebugScene>(base::make<DebugScene>());
    return **scene;
}

void DebugScene::enable(unsigned debugMode, std::string_view version)
{
    // Only a nonzero mode locks the settings; after a call with 0 a later one still takes effect.
    if (_mode != 0) {
        return;
    }
    _mode = debugMode;
    _version = std::string(version);
}

void DebugScene::info(std::string_view text)
{
    if (_mode != 1) {
        return;
    }
    // Alternates on `_added` rather than the queue's size, which stops changing once the queue is
    // full.
    addBlock(std::string(text), _added % 2 == 0 ? COLOR_1 : COLOR_2);
}

void DebugScene::warning(std::string_view text, const std::exception* error)
{
    if (_mode != 1) {
        return;
    }
    std::string block = "[WARNING] " + std::string(text);
    if (error != nullptr) {
        block.append("\n").append(error->what());
    }
    addBlock(block, COLOR_WARNING);
}

void DebugScene::error(std::string_view text, const std::exception* error)
{
    std::string block = "[ERROR] " + std::string(text);
    if (error != nullptr) {
        block.append("\n").append(error->what());
    }
    if (_mode == 0) {
        // Off: the overlay shows nothing, but the error is not lost: it is reported and counted.
        base::log::error(block);
        return;
    }
    addBlock(block, COLOR_ERROR);
    if (_mode == 2) {
        if (Game* game = Game::instance()) {
            game->setDebugMode(-1);
        }
    }
}

void DebugScene::startTest(double nowMs)
{
    if (_mode == 1) {
        _testStart = nowMs;
    }
}

void DebugScene::stopTest(double nowMs)
{
    if (_mode == 1) {
        // The cast drops the fraction: 12.9 is shown as 12 ms.
        addBlock("[Test] " + std::to_string(static_cast<std::int64_t>(nowMs - _testStart)) + " ms", COLOR_TEST);
    }
}

void DebugScene::addBlock(const std::string& text, std::uint32_t color)
{
    // Compares with the plain text, since the stored block gains a counter: "a" sent three times
    // leaves one block, "a #3", in its first colour.
    if (_blocks.empty() || text != _lastText) {
        _blocks.push_back({text, color});
        ++_added;
        _lastText = text;
        _repeats = 1;
    } else {
        ++_repeats;
        _blocks.back().text = text + " #" + std::to_string(_repeats);
    }
    // A call adds at most one block, so removing one restores the limit.
    if (_blocks.size() > static_cast<std::size_t>(MAX_BLOCKS)) {
        _blocks.pop_front();
    }
    base::log::write(base::log::Level::Info, _blocks.back().text);
}

std::string DebugScene::formatNumber(std::int64_t value, std::string_view separator, int width)
{
    std::string digits = std::to_string(value < 0 ? -value : value);
    std::string out;
    const int n = static_cast<int>(digits.size());
    for (int i = 0; i < n; ++i) {
        // `n - i` digits are still to come: 1234567 gets separators before i = 1 and i = 4, giving
        // 1,234,567 with a comma.
        if (i > 0 && (n - i) % 3 == 0) {
            out.append(separator);
        }
        out.push_back(digits[static_cast<std::size_t>(i)]);
    }
    // Added after grouping so that it is not counted as a digit, but before padding so that it
    // counts towards the width.
    if (value < 0) {
        out.insert(out.begin(), '-');
    }
    if (static_cast<int>(out.size()) < width) {
        out.insert(0, static_cast<std::size_t>(width) - out.size(), ' ');
    }
    return out;
}

}  // namespace velbric::core
