/*
 * Keeps, per address, how often a fetch has failed and when the next try is due, in one ledger
 * shared through Shared. Due is the question to ask before a fetch, and Record takes the finished
 * fetch and passes it on to Succeeded, Failed or Refused. A success erases the entry, so a later
 * failure starts again from the shortest pause, while a refusal bars the address for as long as
 * its entry exists.
 */
#include "core/loading/FetchBackoff.h"

#include <algorithm>

#include "platform/base/Log.h"
#include "platform/engine/Time.h"
#include "platform/media/engine/WWW.h"

namespace {

float Now() { return engine::Time::realtimeSinceStartup(); }

// True for 1, 10, 100 and so on; 20 is reduced to 2 and gives false. Failed uses it to warn ever
// more rarely.
bool PowerOfTen(int32_t n) {
    while (n >= 10 && n % 10 == 0) n /= 10;
    return n == 1;
}

}  // namespace

FetchBackoff& FetchBackoff::Shared() {
    static FetchBackoff ledger;
    return ledger;
}

bool FetchBackoff::Due(const std::string& address) const {
    const auto it = entries_.find(address);
    if (it == entries_.end()) return true;
    if (it->second.refused) return false;
    const float now = Now();
    // Failed never sets a due time further ahead than the longest pause. A larger gap means that
    // the clock has gone back, and the address then counts as due at once.
    return it->second.dueAt <= now || it->second.dueAt - now > MaxPauseSeconds;
}

float FetchBackoff::Failed(const std::string& address, std::string_view what, std::string_view reason) {
    Entry& entry = entries_[address];
    entry.what = std::string(what);
    ++entry.failures;
    float pause = FirstPauseSeconds;
    // The pause doubles with each failure after the first, so the third waits four times the first
    // pause unless the limit is lower. Stopping at the limit keeps the loop short however large
    // the count grows.
    for (int32_t i = 1; i < entry.failures && pause < MaxPauseSeconds; ++i) pause *= 2.0f;
    pause = std::min(pause, MaxPauseSeconds);
    entry.dueAt = Now() + pause;
    const std::string text = std::string(what) + " " + address + " could not be fetched (" + std::string(reason) + ")";
    if (entry.failures == 1) {
        base::log::Warn(text + "; trying again with a growing pause, up to a minute");
    } else if (PowerOfTen(entry.failures)) {
        base::log::Warn(text + "; " + std::to_string(entry.failures) + " tries so far");
    } else {
        base::log::Debug(text + "; try " + std::to_string(entry.failures));
    }
    return pause;
}

void FetchBackoff::Refused(const std::string& address, std::string_view what, std::string_view reason) {
    Entry& entry = entries_[address];
    // Later refusals of the same address return here, so the warning is logged once.
    if (entry.refused) return;
    entry.refused = true;
    entry.what = std::string(what);
    base::log::Warn(std::string(what) + " " + address + " cannot be fetched (" + std::string(reason) + "); not tried again");
}

void FetchBackoff::Succeeded(const std::string& address) {
    const auto it = entries_.find(address);
    if (it == entries_.end()) return;
    // An entry made by a refusal alone has no failures and is erased without a message.
    if (it->second.failures > 0)
        base::log::Info(it->second.what + " " + address + " arrived after " + std::to_string(it->second.failures) +
                        " failed tries");
    entries_.erase(it);
}

bool FetchBackoff::Record(const engine::WWW& fetch, std::string_view what) {
    if (fetch.error().empty()) {
        Succeeded(fetch.url());
        return true;
    }
    if (fetch.addressRefused()) Refused(fetch.url(), what, fetch.error());
    else Failed(fetch.url(), what, fetch.error());
    return false;
}

int32_t FetchBackoff::Failures(const std::string& address) const {
    const auto it = entries_.find(address);
    return it == entries_.end() ? 0 : it->second.failures;
}

bool FetchBackoff::IsRefused(const std::string& address) const {
    const auto it = entries_.find(address);
    return it != entries_.end() && it->second.refused;
}
