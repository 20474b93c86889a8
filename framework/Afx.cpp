#include "Afx.h"

#include "CWinApp.h"
#include "CWnd.h"

CWinApp* AfxGetApp() { return CWinApp::GetApp(); }

CWinThread* AfxGetThread()
{
    CWinApp* pApp = CWinApp::GetApp();
    return pApp && pApp->IsOwnThread() ? pApp : nullptr;
}

HINSTANCE AfxGetInstanceHandle()
{
    CWinApp* pApp = CWinApp::GetApp();
    return pApp && pApp->m_hInstance ? pApp->m_hInstance : ::GetModuleHandleW(nullptr);
}

HINSTANCE AfxGetResourceHandle() { return AfxGetInstanceHandle(); }

int AfxMessageBox(const WCHAR* lpszText, const WCHAR* lpszCaption, UINT nType)
{
    HWND hOwner = ::GetActiveWindow();
    if (!hOwner) {
        CWinThread* pThread = AfxGetThread();
        CWnd* pMain = pThread ? pThread->GetMainWnd() : nullptr;
        hOwner = pMain ? pMain->m_hWnd : nullptr;
    }
    return ::MessageBoxW(hOwner, lpszText, lpszCaption, nType);
}

const WCHAR* AfxGetAppName()
{
    CWinApp* pApp = CWinApp::GetApp();
    return pApp ? static_cast<const WCHAR*>(pApp->m_strAppName) : nullptr;
}

namespace {
LANGID g_langFirst = 0;
LANGID g_langThen = 0;
// A string table block holds 16 strings, each a WORD length and that many UTF-16
// units without a terminator; block n holds the strings 16 * (n - 1) to 16 * n - 1.
const UINT kBlockStrings = 16;

HRSRC FindIn(LPCWSTR lpType, UINT nID, LANGID lang)
{
    return ::FindResourceExW(AfxGetResourceHandle(), lpType, MAKEINTRESOURCEW(nID), lang);
}

// String nID of one language: its units and their count, or nullptr.
const WCHAR* StringIn(UINT nID, LANGID lang, int* pnLength)
{
    HINSTANCE hInst = AfxGetResourceHandle();
    HRSRC hRes = FindIn(MAKEINTRESOURCEW(6), nID / kBlockStrings + 1, lang);  // RT_STRING
    const WCHAR* p = hRes ? static_cast<const WCHAR*>(::LockResource(::LoadResource(hInst, hRes))) : nullptr;
    if (!p) return nullptr;
    const WCHAR* pEnd = p + ::SizeofResource(hInst, hRes) / sizeof(WCHAR);
    for (UINT i = nID % kBlockStrings; i > 0 && p < pEnd; --i) p += 1 + *p;
    if (p >= pEnd || *p == 0 || *p > pEnd - p - 1) return nullptr;
    *pnLength = *p;
    return p + 1;
}

LANGID FirstLanguage() { return g_langFirst ? g_langFirst : ::GetUserDefaultUILanguage(); }
}  // namespace

void AfxSetResourceLanguages(LANGID langFirst, LANGID langThen)
{
    g_langFirst = langFirst;
    g_langThen = langThen;
}

HRSRC AfxFindResource(LPCWSTR lpType, UINT nID)
{
    HRSRC hRes = FindIn(lpType, nID, FirstLanguage());
    return hRes || !g_langThen ? hRes : FindIn(lpType, nID, g_langThen);
}

const WCHAR* AfxFindString(UINT nID, int* pnLength)
{
    const WCHAR* p = StringIn(nID, FirstLanguage(), pnLength);
    return p || !g_langThen ? p : StringIn(nID, g_langThen, pnLength);
}

BOOL AfxLoadString(UINT nID, CString& rString)
{
    int n = 0;
    const WCHAR* p = AfxFindString(nID, &n);
    rString = std::wstring(p ? p : L"", p ? static_cast<size_t>(n) : 0);
    return p != nullptr;
}

HICON AfxLoadIcon(UINT nIDResource, BOOL bSmall)
{
    return static_cast<HICON>(::LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(nIDResource), IMAGE_ICON,
                                           ::GetSystemMetrics(bSmall ? SM_CXSMICON : SM_CXICON),
                                           ::GetSystemMetrics(bSmall ? SM_CYSMICON : SM_CYICON), LR_SHARED));
}

void AfxAllowLowerIntegrityMessage(HWND hWnd, UINT message)
{
    typedef BOOL(WINAPI * FilterExProc)(HWND, UINT, DWORD, void*);
    typedef BOOL(WINAPI * FilterProc)(UINT, DWORD);
    const DWORD kAllow = 1;  // MSGFLT_ALLOW, and MSGFLT_ADD for the Vista form
    if (FilterExProc pfnEx = AfxSystemProc<FilterExProc>(L"user32.dll", "ChangeWindowMessageFilterEx"))
        pfnEx(hWnd, message, kAllow, nullptr);
    else if (FilterProc pfn = AfxSystemProc<FilterProc>(L"user32.dll", "ChangeWindowMessageFilter"))
        pfn(message, kAllow);
}

int AfxScaleFrom96(int n96)
{
    const int kDpi96 = 96;
    HDC hdc = ::GetDC(nullptr);
    const int nDpi = hdc ? ::GetDeviceCaps(hdc, LOGPIXELSY) : kDpi96;
    if (hdc) ::ReleaseDC(nullptr, hdc);
    return ::MulDiv(n96, nDpi, kDpi96);
}

DWORD AfxWaitSending(DWORD nCount, const HANDLE* pHandles)
{
    for (;;) {
        const DWORD dwResult = ::MsgWaitForMultipleObjects(nCount, pHandles, FALSE, INFINITE, QS_SENDMESSAGE);
        if (dwResult != WAIT_OBJECT_0 + nCount) return dwResult;
        MSG msg;
        ::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
}
