#pragma once

#include <functional>
#include <string>
#include <variant>

#include "base/Error.h"

namespace platform {

/// A shared library opened while the program runs. The big libraries that only some screens need
/// (films and sounds, the parent guide, downloads, archives) are not linked: a linked library is
/// loaded at every start, with every library it uses in turn. Each is opened on first use, into
/// a table of the functions its callers use (`opened()`). A library stays loaded until the program
/// ends (its functions may be running on any thread), so a `SharedLibrary` is only a name and a
/// handle, copied freely.
class SharedLibrary {
public:
    /// Opens `name`, a file name searched as the dynamic linker searches for a linked library (its
    /// soname, so that it is the version the program was built against). Throws `base::Error`
    /// "SharedLibrary.open(): Cannot load - <the loader's reason, which names the file>".
    explicit SharedLibrary(std::string name);

    [[nodiscard]] const std::string& name() const noexcept { return _name; }

    /// The address of the function `symbol`, as `Function*`. Throws `base::Error`
    /// "SharedLibrary.function(): Not found - <name>: <symbol>".
    template <class Function>
    [[nodiscard]] Function* function(const char* symbol) const
    {
        return reinterpret_cast<Function*>(address(symbol));
    }

    /// The table of functions that `Open()` takes from its libraries, made the first time it is
    /// asked for, on whichever thread asks first (the others wait for it). When the opening
    /// failed, throws `Failure` with its message, then and at every later call.
    template <auto Open, class Failure = base::Error>
    [[nodiscard]] static const auto& opened()
    {
        using Table = decltype(Open());
        // Never destroyed: a thread that decodes or downloads may still ask for it while the
        // program ends, after the destructors of the statics have run.
        static const auto& table = *new std::variant<Table, std::string>([]() -> std::variant<Table, std::string> {
            try {
                return Open();
            } catch (const base::Error& e) {
                return std::string(e.what());
            }
        }());
        if (const auto* failure = std::get_if<std::string>(&table)) {
            throw Failure(*failure);
        }
        return std::get<Table>(table);
    }

    /// Makes `opened<Open, Failure>()`'s table on a worker, so that its first use does not wait for
    /// the libraries. Returns at once; a failure is left for the first use to report.
    template <auto Open, class Failure = base::Error>
    static void openAhead()
    {
        onWorker([] { (void)opened<Open, Failure>(); });
    }

private:
    [[nodiscard]] void* address(const char* symbol) const;
    /// Runs `open` on the shared worker pool; what it throws is dropped.
    static void onWorker(std::function<void()> open);

    std::string _name;
    void* _handle = nullptr;
};

}  // namespace platform
