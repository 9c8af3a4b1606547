#pragma once

#include <map>
#include <memory>
#include <typeindex>

namespace units::shared {

/// What one unit remembers for the whole run of the application, across visits of its scenes,
/// and never saves: which tutorials have been seen, what was played last, where the child left
/// things. One store per unit holds one record of each kind that its scenes ask for (a plain
/// struct whose default value is the start of a run); `resetAll` forgets everything, as a new
/// run would, and a test calls it first.
class RunMemory {
public:
    /// The store of unit `unit`, made on the first ask.
    [[nodiscard]] static RunMemory& of(int unit);
    /// Forgets every unit's records.
    static void resetAll();

    /// The record of kind `Record`, made with its default value on the first ask.
    template <class Record>
    [[nodiscard]] Record& get()
    {
        std::shared_ptr<void>& slot = _records[std::type_index(typeid(Record))];
        if (!slot) {
            slot = std::make_shared<Record>();
        }
        return *static_cast<Record*>(slot.get());
    }

    /// Forgets the records of kind `Record` in every unit, leaving the others.
    template <class Record>
    static void forget()
    {
        for (auto& [unit, memory] : units()) {
            memory._records.erase(std::type_index(typeid(Record)));
        }
    }

private:
    static std::map<int, RunMemory>& units();

    std::map<std::type_index, std::shared_ptr<void>> _records;
};

}  // namespace units::shared
