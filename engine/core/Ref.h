#pragma once

#include <memory>

namespace engine {

// Gives an object a liveness token that weak references watch. The token dies when the
// engine destroys the object (for a Destroy call, at the end of that frame).
class Trackable {
public:
    Trackable() = default;
    Trackable(const Trackable&) = delete;
    Trackable& operator=(const Trackable&) = delete;
    virtual ~Trackable() = default;

    // True until the engine has destroyed this object (at the end of the frame of its removal).
    bool IsAlive() const { return token_ && *token_; }

    // Engine use: makes every weak reference read as none from now on.
    void KillToken() {
        if (token_) *token_ = false;
    }

private:
    template <class T>
    friend class Ref;
    std::shared_ptr<bool> token_ = std::make_shared<bool>(true);
};

// A weak reference to an object or component: reads as none once the target is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target) {
        if (target) token_ = static_cast<const Trackable*>(target)->token_;
    }
    template <class U>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    T* Get() const {
        auto token = token_.lock();
        return token && *token ? ptr_ : nullptr;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { *this = Ref(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<bool> token_;
};

}  // namespace engine
