/*
 * Keeps an index per unit and one address for the whole run in a single static store, built on
 * first use and shared by every menu.
 */
#include "units/shared/menu/MenuMemory.h"

#include <array>

#include "base/Error.h"

namespace units::shared::menu {

namespace {

constexpr std::size_t kUnits = 15;

struct Store {
    std::array<int, kUnits> idle{};
    std::string partner;
    // The array starts as zeros, and 0 is a real film index, so -1 has to be filled in.
    Store() { idle.fill(-1); }
};

Store& store()
{
    static Store s;
    return s;
}

}  // namespace

int MenuMemory::lastIdleVideo(int unit)
{
    return base::at(store().idle, static_cast<std::size_t>(unit), "MenuMemory units");
}

void MenuMemory::setLastIdleVideo(int unit, int index)
{
    base::at(store().idle, static_cast<std::size_t>(unit), "MenuMemory units") = index;
}

const std::string& MenuMemory::partnerUrl()
{
    return store().partner;
}

void MenuMemory::setPartnerUrl(std::string url)
{
    store().partner = std::move(url);
}

void MenuMemory::reset()
{
    store() = Store();
}

}  // namespace units::shared::menu
