#pragma once

#include <sys/resource.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <memory>

#include "support/LockedPath.h"

namespace testing_support {

/// Storage that takes nothing more while it lives. `ReadOnly` locks a folder (see LockedPath):
/// no file in it can be made, changed or removed. `Full` lets no file of the process grow past
/// one byte, as a full disk would refuse the write (the signal that the limit raises is ignored,
/// so the write fails instead). `held()` is false where the folder cannot be locked.
class RefusingStorage {
public:
    enum class Kind : std::uint8_t { ReadOnly, Full };

    RefusingStorage(Kind kind, const std::filesystem::path& folder)
    {
        if (kind == Kind::ReadOnly) {
            _locked = std::make_unique<LockedPath>(folder);
            return;
        }
        ::getrlimit(RLIMIT_FSIZE, &_limit);
        _signal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = _limit;
        small.rlim_cur = 1;
        ::setrlimit(RLIMIT_FSIZE, &small);
        _full = true;
    }
    RefusingStorage(const RefusingStorage&) = delete;
    RefusingStorage& operator=(const RefusingStorage&) = delete;
    ~RefusingStorage() { release(); }

    [[nodiscard]] bool held() const { return _full || (_locked && _locked->held()); }

    /// Takes writes again.
    void release()
    {
        if (_full) {
            ::setrlimit(RLIMIT_FSIZE, &_limit);
            std::signal(SIGXFSZ, _signal);
            _full = false;
        }
        _locked.reset();
    }

    [[nodiscard]] static const char* name(Kind kind) { return kind == Kind::ReadOnly ? "read-only" : "full"; }

private:
    std::unique_ptr<LockedPath> _locked;  // Not an optional: GCC 12 then warns of its flags.
    rlimit _limit{};
    void (*_signal)(int) = SIG_DFL;
    bool _full = false;
};

}  // namespace testing_support
