#pragma once
// Named notifications between the platform SDK and the application shell. Observers run on the thread
// that posts, in the order they were added; an observer that fails is logged and the others still run.
#include <any>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace native {

struct Notification {
    std::string name;
    std::any object;  // what the poster attaches; observers know its type by the name
};

class NotificationCenter {
public:
    using Observer = std::function<void(const Notification&)>;

    static NotificationCenter& Default();

    // Returns a token for RemoveObserver. Each call adds one more registration.
    int AddObserver(std::string name, Observer observer);
    void RemoveObserver(int token);
    // Any thread.
    void Post(const Notification& notification);
    size_t ObserverCount(std::string_view name) const;

private:
    struct Entry {
        int token;
        std::string name;
        Observer observer;
    };
    mutable std::mutex mutex_;
    std::vector<Entry> entries_;
    int nextToken_ = 1;
};

}  // namespace native
