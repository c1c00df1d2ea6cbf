#include "decimalseparator.h"

#include <map>
#include <vector>

namespace {
// One thread does everything, so plain variables serve.
char separator = '.';
std::map<std::size_t, std::function<void()>> observers;
std::size_t lastKey = 0;
}  // namespace

char DecimalSeparator() {
    return separator;
}
void SetDecimalSeparator(char value) {
    if (value == separator)
        return;
    separator = value;
    // Over the keys as they are now: an observer may add or remove observers.
    std::vector<std::size_t> keys;
    for (const auto& entry : observers)
        keys.push_back(entry.first);
    for (const std::size_t key : keys) {
        const auto found = observers.find(key);
        if (found != observers.end()) {
            const std::function<void()> observer = found->second;
            observer();
        }
    }
}

std::size_t AddDecimalSeparatorObserver(std::function<void()> observer) {
    observers.emplace(++lastKey, std::move(observer));
    return lastKey;
}
void RemoveDecimalSeparatorObserver(std::size_t key) {
    observers.erase(key);
}
