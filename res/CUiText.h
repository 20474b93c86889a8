#pragma once
#include <windows.h>

// One user-interface string of the program, as UTF-16 for the W functions: display
// text never passes through the system's ANSI code page, which on a system that is
// not Chinese turns Chinese into "?". Loaded in the languages the program told the
// framework at its start (AfxSetResourceLanguages).
class CUiText {
public:
    // Room for the longest message with a full path and the system's reason in it.
    static const int kCapacity = 600;

    CUiText() { m_sz[0] = 0; }
    explicit CUiText(UINT nID) { Load(nID); }

    // String nID, cut to the capacity; empty, and FALSE, when no language has it.
    BOOL Load(UINT nID);
    // String nID as a wsprintf format, filled in with the arguments, cut to the capacity.
    void Format(UINT nID, ...);
    // Text after what is there, cut to the capacity.
    void Append(const WCHAR* psz);
    // The system's words for error dwError, on one line, and its number.
    void AppendSystemMessage(DWORD dwError);

    operator const WCHAR*() const { return m_sz; }
    int GetLength() const { return lstrlenW(m_sz); }

private:
    WCHAR m_sz[kCapacity];
};
