#pragma once
#include <windows.h>

#include <cstring>
#include <type_traits>

// A value of each thread's own, held in a Win32 TLS slot. Not thread_local: with
// mingw-w64 that is emulated TLS over winpthreads, which adopts every thread that
// touches it, threads made with _beginthreadex included, and tears its adoption
// and its storage down at the thread's end in an order of its own; a thread that
// ended while its windows were being destroyed corrupted the process (heap and
// handles) under Wine. A slot holds a pointer-sized value and is never destroyed:
// what it points to is freed by its owner, never at the thread's end.
template <class T>
class CThreadSlot {
    static_assert(std::is_trivially_copyable<T>::value && sizeof(T) <= sizeof(void*), "a pointer-sized value");

public:
    CThreadSlot() : m_dwIndex(::TlsAlloc()) {}
    CThreadSlot(const CThreadSlot&) = delete;
    CThreadSlot& operator=(const CThreadSlot&) = delete;

    // T{} on a thread that set nothing.
    T Get() const
    {
        void* pValue = m_dwIndex == TLS_OUT_OF_INDEXES ? nullptr : ::TlsGetValue(m_dwIndex);
        T value{};
        std::memcpy(&value, &pValue, sizeof value);
        return value;
    }
    void Set(T value)
    {
        void* pValue = nullptr;
        std::memcpy(&pValue, &value, sizeof value);
        if (m_dwIndex != TLS_OUT_OF_INDEXES) ::TlsSetValue(m_dwIndex, pValue);
    }

private:
    const DWORD m_dwIndex;
};
