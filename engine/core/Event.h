#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace engine {

// A list of listeners called synchronously in subscription order. A listener is removed by
// its subscriber's identity; listeners may be added or removed while the list is raised
// (a listener removed during a raise is not called afterwards, one added is called from the
// next raise on).
template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    void Subscribe(const void* subscriber, Listener listener) {
        entries_.push_back(std::make_shared<Entry>(Entry{subscriber, std::move(listener), true}));
    }
    // Removes every listener of this subscriber.
    void Unsubscribe(const void* subscriber) {
        for (auto& e : entries_)
            if (e->subscriber == subscriber) e->live = false;
        std::erase_if(entries_, [&](const auto& e) { return e->subscriber == subscriber; });
    }
    bool Empty() const { return entries_.empty(); }
    std::size_t Count() const { return entries_.size(); }
    bool HasSubscriber(const void* subscriber) const {
        for (auto& e : entries_)
            if (e->subscriber == subscriber) return true;
        return false;
    }
    void Clear() {
        for (auto& e : entries_) e->live = false;
        entries_.clear();
    }

    // Calls every listener; an empty list is not raised.
    void Raise(Args... args) const {
        if (entries_.empty()) return;
        auto snapshot = entries_;
        for (auto& e : snapshot)
            if (e->live) e->listener(args...);
    }

private:
    struct Entry {
        const void* subscriber;
        Listener listener;
        bool live;
    };
    std::vector<std::shared_ptr<Entry>> entries_;
};

}  // namespace engine
