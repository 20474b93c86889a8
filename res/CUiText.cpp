#include "CUiText.h"

#include <shlwapi.h>
#include <stdarg.h>

#include "Afx.h"

BOOL CUiText::Load(UINT nID)
{
    m_sz[0] = 0;
    int n = 0;
    const WCHAR* p = AfxFindString(nID, &n);
    if (!p) return FALSE;
    if (n > kCapacity - 1) n = kCapacity - 1;
    for (int i = 0; i < n; ++i) m_sz[i] = p[i];
    m_sz[n] = 0;
    return TRUE;
}

void CUiText::Format(UINT nID, ...)
{
    const CUiText format(nID);
    va_list args;
    va_start(args, nID);
    // The arguments may be long (two system messages in one box): wvsprintf would
    // write up to 1024 units, past the buffer. A text that did not fit comes back
    // cut, with a negative count and, by the documentation, maybe unterminated.
    if (::wvnsprintfW(m_sz, kCapacity, format, args) < 0) m_sz[kCapacity - 1] = 0;
    va_end(args);
}

void CUiText::Append(const WCHAR* psz)
{
    int n = GetLength();
    while (*psz && n < kCapacity - 1) m_sz[n++] = *psz++;
    m_sz[n] = 0;
}

void CUiText::AppendSystemMessage(DWORD dwError)
{
    const int nStart = GetLength();
    int n = nStart + static_cast<int>(::FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                                                       dwError, 0, m_sz + nStart, kCapacity - nStart, nullptr));
    // The system's texts end in a line break, and some hold one.
    for (int i = nStart; i < n; ++i) {
        if (m_sz[i] == L'\r' || m_sz[i] == L'\n') m_sz[i] = L' ';
    }
    while (n > nStart && m_sz[n - 1] == L' ') --n;
    m_sz[n] = 0;
    WCHAR szNumber[16];
    ::wsprintfW(szNumber, n > nStart ? L" (%lu)" : L"%lu", dwError);
    Append(szNumber);
}
