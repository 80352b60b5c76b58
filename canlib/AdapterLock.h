#pragma once

// The lock that keeps every exchange with the adapter whole: whoever holds it has the link to
// itself from the request until its reply is read.
class CAdapterLock {
public:
    virtual ~CAdapterLock();
    virtual void Lock() = 0;
    virtual void Unlock() = 0;

    // Holds the lock for one scope, so that every return path releases it.
    class Holder {
    public:
        explicit Holder(CAdapterLock& lock) : m_lock(lock) { m_lock.Lock(); }
        ~Holder() { m_lock.Unlock(); }
        Holder(const Holder&) = delete;
        Holder& operator=(const Holder&) = delete;

    private:
        CAdapterLock& m_lock;
    };
};
