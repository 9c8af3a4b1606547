/*
 * Stands in for the shapes notebook and turns each call from a page section into a line of text,
 * so a test can compare the whole sequence at once.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/Ref.h"
#include "units/unit9/journal/PageHost.h"

namespace notebook_testing {

/// The shapes notebook as its page sections see it: what they asked it to do, in order.
class PageHostLog : public base::Object, public units::unit9::journal::PageHost {
public:
    using Calls = std::vector<std::string>;

    void enabledHelp() override { calls.emplace_back("enabledHelp"); }
    void disabledHelp() override { calls.emplace_back("disabledHelp"); }
    void statusTutorial() override { calls.emplace_back("statusTutorial"); }
    void statusTimerPageObjects(bool on) override { calls.emplace_back(on ? "ladder on" : "ladder off"); }
    void statusHelp(bool on) override { calls.emplace_back(on ? "help on" : "help off"); }
    void blockPage(bool on) override { calls.emplace_back(on ? "block" : "unblock"); }
    // True is written as "free" and false as "busy": a section "x" with false gives "busy x". The
    // name is copied, so the entry outlives the caller's text.
    void blockSections(std::string_view section, bool on) override
    {
        calls.push_back(std::string(on ? "free " : "busy ") + std::string(section));
    }

    Calls calls;
};

}  // namespace notebook_testing
